#pragma once

#include "ViewKit/Image.h"

#include <QString>

#include <optional>

namespace platform {
class Workspace;
}

namespace ostrel {

// Application icons by bundle path, and the icons of files and folders, asked of the desktop once
// per path and size until it announces that its applications changed; every other request is a
// lookup. A view that asks renders again on that announcement, and when an icon the desktop was
// still finding arrives. Main thread only.
struct AppIcons {
    // The icon of the application at `bundlePath` (two spellings of one path are two entries);
    // the "gearshape.2" symbol without a path.
    static viewkit::Image icon(const platform::Workspace& workspace, const std::optional<QString>& bundlePath);
    // The desktop's icon of any file or folder at `pixels` square; null when it has none or while
    // it is being found.
    static const QImage& fileIcon(const platform::Workspace& workspace, const QString& path, int pixels);
};

} // namespace ostrel
