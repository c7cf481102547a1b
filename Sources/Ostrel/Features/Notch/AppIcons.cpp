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
    static QHash<QString, QImage> cache;
    auto cached = cache.constFind(*bundlePath);
    if (cached == cache.constEnd())
        cached = cache.insert(*bundlePath, workspace.icon(*bundlePath).pixmap(iconPixels).toImage());
    return viewkit::Image(*cached);
}

} // namespace ostrel
