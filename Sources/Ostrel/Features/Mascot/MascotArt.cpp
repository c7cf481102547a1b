#include "Ostrel/Features/Mascot/MascotArt.h"

#include "Ostrel/DesignSystem/ArtFolder.h"
#include "Platform/ImageFile.h"

#include <QDir>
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

std::optional<QImage> MascotArt::image(const QString& name)
{
    Store& s = store();
    if (const auto cached = s.cache.constFind(name); cached != s.cache.constEnd())
        return *cached;
    const std::optional<QString> art = folder();
    if (!art)
        return std::nullopt;
    const QImage image = platform::ImageFile::read(QDir(*art).filePath(name + QStringLiteral(".png")));
    if (image.isNull())
        return std::nullopt;
    s.cache.insert(name, image);
    return image;
}

} // namespace ostrel
