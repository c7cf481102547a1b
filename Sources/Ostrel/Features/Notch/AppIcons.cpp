#include "Ostrel/Features/Notch/AppIcons.h"

#include "Platform/Workspace.h"

#include <QHash>
#include <QIcon>

namespace ostrel {

namespace {

// Large enough for the biggest place an application icon shows, at two pixels per point.
constexpr int iconPixels = 128;

} // namespace

viewkit::Image AppIcons::icon(const platform::Workspace& workspace, const std::optional<QString>& bundlePath)
{
    if (!bundlePath)
        return viewkit::Image::system(QStringLiteral("gearshape.2"));
    return viewkit::Image(fileIcon(workspace, *bundlePath, iconPixels));
}

const QImage& AppIcons::fileIcon(const platform::Workspace& workspace, const QString& path, int pixels)
{
    static QHash<std::pair<QString, int>, QImage> cache;
    auto cached = cache.constFind({path, pixels});
    if (cached == cache.constEnd())
        cached = cache.insert({path, pixels}, workspace.icon(path).pixmap(pixels).toImage());
    return *cached;
}

} // namespace ostrel
