#include "Ostrel/Features/Notch/AppIcons.h"

#include "Platform/Workspace.h"

#include <QHash>
#include <QIcon>

#include <memory>

namespace ostrel {

namespace {

// Large enough for the biggest place an application icon shows, at two pixels per point.
constexpr int iconPixels = 128;

// The icons asked of one workspace, forgotten when what it knows of the installed applications
// changes.
using Asked = QHash<std::pair<QString, int>, QImage>;

Asked& askedOf(const platform::Workspace& workspace)
{
    static QHash<const platform::Workspace*, std::shared_ptr<Asked>> all;
    auto found = all.find(&workspace);
    if (found == all.end()) {
        auto asked = std::make_shared<Asked>();
        QObject::connect(&workspace, &platform::Workspace::installedApplicationsChanged, &workspace,
            [asked = asked.get()] { asked->clear(); });
        QObject::connect(&workspace, &QObject::destroyed, [key = &workspace] { all.remove(key); });
        found = all.insert(&workspace, std::move(asked));
    }
    return **found;
}

} // namespace

viewkit::Image AppIcons::icon(const platform::Workspace& workspace, const std::optional<QString>& bundlePath)
{
    if (!bundlePath)
        return viewkit::Image::system(QStringLiteral("gearshape.2"));
    return viewkit::Image(fileIcon(workspace, *bundlePath, iconPixels));
}

const QImage& AppIcons::fileIcon(const platform::Workspace& workspace, const QString& path, int pixels)
{
    Asked& asked = askedOf(workspace);
    // Read by the view that asks, so that an icon the workspace learns later is shown; only icons
    // not known yet are asked again.
    workspace.iconRevision().get();
    auto cached = asked.constFind({path, pixels});
    if (cached == asked.constEnd()) {
        const QImage image = workspace.icon(path).pixmap(pixels).toImage();
        // None yet is asked again once the workspace knows more.
        static const QImage none;
        if (image.isNull())
            return none;
        cached = asked.insert({path, pixels}, image);
    }
    return *cached;
}

} // namespace ostrel
