#include "Ostrel/Features/Mascot/MascotArt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace ostrel {

namespace {

struct Store {
    bool resolved = false;
    std::optional<QString> folder;
    QHash<QString, QImage> cache;
};

Store& store()
{
    static Store s;
    return s;
}

} // namespace

QStringList MascotArt::candidates()
{
    // Beside the executable as built, then where an installed copy keeps its shared data; never
    // the working directory, which anyone may choose.
    const QDir executable(QCoreApplication::applicationDirPath());
    return {executable.filePath(QStringLiteral("Resources/Mascot")),
        QDir::cleanPath(executable.filePath(QStringLiteral("../share/tavrin/Mascot")))};
}

void MascotArt::resolveFrom(const QStringList& folders)
{
    Store& s = store();
    if (s.resolved)
        return;
    s.resolved = true;
    for (const QString& folder : folders) {
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("plain.png"))).isFile()) {
            s.folder = folder;
            return;
        }
    }
}

std::optional<QString> MascotArt::folder()
{
    resolveFrom(candidates());
    return store().folder;
}

std::optional<QImage> MascotArt::image(const QString& name)
{
    Store& s = store();
    if (const auto cached = s.cache.constFind(name); cached != s.cache.constEnd())
        return *cached;
    const std::optional<QString> art = folder();
    if (!art)
        return std::nullopt;
    QImage image;
    if (!image.load(QDir(*art).filePath(name + QStringLiteral(".png"))))
        return std::nullopt;
    s.cache.insert(name, image);
    return image;
}

} // namespace ostrel
