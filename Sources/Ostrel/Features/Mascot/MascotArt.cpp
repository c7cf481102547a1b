#include "Ostrel/Features/Mascot/MascotArt.h"

#include "Ostrel/DesignSystem/ArtFolder.h"
#include "Platform/ImageFile.h"

#include <QDir>
#include <QHash>

namespace ostrel {

namespace {

struct Entry {
    QImage image;
    std::optional<MascotArt::Cut> cut;
};

struct Store {
    bool resolved = false;
    std::optional<QString> folder;
    QHash<QString, Entry> cache;
};

Store& store()
{
    static Store s;
    return s;
}

} // namespace

QStringList MascotArt::candidates()
{
    return ArtFolder::candidates(QStringLiteral("Mascot"));
}

void MascotArt::resolveFrom(const QStringList& folders)
{
    Store& s = store();
    if (s.resolved)
        return;
    s.resolved = true;
    s.folder = ArtFolder::find(folders, QStringLiteral("plain.png"));
}

std::optional<QString> MascotArt::folder()
{
    resolveFrom(candidates());
    return store().folder;
}

namespace {

Entry* entry(const QString& name)
{
    Store& s = store();
    if (const auto cached = s.cache.find(name); cached != s.cache.end())
        return &*cached;
    const std::optional<QString> art = MascotArt::folder();
    if (!art)
        return nullptr;
    const QImage image = platform::ImageFile::read(QDir(*art).filePath(name + QStringLiteral(".png")));
    if (image.isNull())
        return nullptr;
    // In the painter's own format: scaling or drawing it then converts no pixels first.
    return &*s.cache.insert(name, Entry {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), std::nullopt});
}

MascotArt::Cut cutOf(const QImage& image)
{
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    // A pixel of margin keeps the smoothing at the edges as it was on the whole canvas.
    drawn = drawn.adjusted(-1, -1, 1, 1) & image.rect();
    if (drawn.isEmpty())
        drawn = QRect(0, 0, 1, 1);
    return {image.copy(drawn), drawn, image.size()};
}

} // namespace

std::optional<QImage> MascotArt::image(const QString& name)
{
    const Entry* found = entry(name);
    return found ? std::optional(found->image) : std::nullopt;
}

std::optional<MascotArt::Cut> MascotArt::cut(const QString& name)
{
    Entry* found = entry(name);
    if (!found)
        return std::nullopt;
    if (!found->cut)
        found->cut = cutOf(found->image);
    return found->cut;
}

} // namespace ostrel
