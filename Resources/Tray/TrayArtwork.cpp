// Draws the tray item's symbols at every size trays ask for. Run at build time with the output
// folder.
#include "Ostrel/DesignSystem/TrayGlyph.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: TrayArtwork <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "TrayArtwork: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const char* name : ostrel::TrayGlyph::symbols) {
        const QString symbol = QString::fromLatin1(name);
        QFile file(folder.filePath(ostrel::TrayGlyph::fileName(symbol)));
        const QByteArray pixels = ostrel::TrayGlyph::pixels(symbol);
        if (pixels.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pixels) != pixels.size()) {
            std::fprintf(stderr, "TrayArtwork: cannot draw %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
