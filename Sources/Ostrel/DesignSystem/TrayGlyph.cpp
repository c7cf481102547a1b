#include "Ostrel/DesignSystem/TrayGlyph.h"

#include "Ostrel/DesignSystem/TrayTitleEngine.h"
#include "ViewKit/SymbolTable.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cstring>

namespace ostrel {

QImage TrayGlyph::draw(const QString& symbol, int side)
{
    const std::optional<QString> ligature = viewkit::SymbolTable::ligature(symbol);
    if (!ligature) {
        viewkit::SymbolTable::reportUnknown(symbol);
        return {};
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QString::fromLatin1(viewkit::SymbolTable::fontFamily));
    font.setPixelSize(side - 2);
    painter.setFont(font);
    const QRect box(0, 0, side, side);
    painter.setPen(QColor(0, 0, 0, 150));
    for (const QPoint offset : {QPoint(1, 1), QPoint(-1, 0), QPoint(0, -1)})
        painter.drawText(box.translated(offset), Qt::AlignCenter, *ligature);
    painter.setPen(QColor(0xF4, 0xF4, 0xF4));
    painter.drawText(box, Qt::AlignCenter, *ligature);
    return image;
}

QIcon TrayGlyph::text(const QString& title)
{
    return QIcon(new TrayTitleEngine(title));
}

QImage TrayGlyph::drawTitle(const QString& title, int side)
{
    // A tray shows no title beside its icon: the title is the icon, a word to a line.
    const QStringList lines = title.split(u' ', Qt::SkipEmptyParts);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setBold(true);
    font.setPixelSize(std::max(6, side / int(std::max<qsizetype>(lines.size(), 2))));
    // As large as the longest line allows.
    while (font.pixelSize() > 6 && !lines.isEmpty()) {
        const QFontMetrics metrics(font);
        const auto widest
            = std::ranges::max(lines, {}, [&](const QString& line) { return metrics.horizontalAdvance(line); });
        if (metrics.horizontalAdvance(widest) <= side)
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    QPainterPath path;
    const QFontMetrics metrics(font);
    const double lineHeight = metrics.ascent() + 1;
    double baseline = (side - lineHeight * double(lines.size())) / 2 + metrics.ascent();
    for (const QString& line : lines) {
        path.addText((side - metrics.horizontalAdvance(line)) / 2.0, baseline, font, line);
        baseline += lineHeight;
    }
    // The glyphs' light face with a dark edge, so it reads on light and dark panels alike.
    painter.strokePath(path, QPen(QColor(0, 0, 0, 150), 2));
    painter.fillPath(path, QColor(0xF4, 0xF4, 0xF4));
    return image;
}

QString TrayGlyph::fileName(const QString& symbol)
{
    return symbol + QStringLiteral(".argb");
}

QByteArray TrayGlyph::pixels(const QString& symbol)
{
    QByteArray all;
    for (const int side : sides) {
        const QImage image = draw(symbol, side);
        if (image.isNull())
            return {};
        all.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    }
    return all;
}

QIcon TrayGlyph::icon(const QString& symbol)
{
    return icon(symbol, folder());
}

QIcon TrayGlyph::icon(const QString& symbol, const std::optional<QString>& folder)
{
    QByteArray stored;
    if (folder) {
        QFile file(QDir(*folder).filePath(fileName(symbol)));
        if (file.open(QIODevice::ReadOnly))
            stored = file.readAll();
    }
    qsizetype wanted = 0;
    for (const int side : sides)
        wanted += qsizetype(side) * side * 4;
    const bool complete = stored.size() == wanted;
    QIcon icon;
    qsizetype offset = 0;
    for (const int side : sides) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        if (complete)
            std::memcpy(image.bits(), stored.constData() + offset, image.sizeInBytes());
        else
            image = draw(symbol, side);
        if (image.isNull())
            return {};
        offset += image.sizeInBytes();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

std::optional<QString> TrayGlyph::folder()
{
    // Compiled into the program: looking it up and reading it touch no disk.
    const QString resources = QStringLiteral(":/Tray");
    if (!QFile::exists(QDir(resources).filePath(fileName(QString::fromLatin1(symbols[0])))))
        return std::nullopt;
    return resources;
}

} // namespace ostrel
