#pragma once

#include "ViewKit/Image.h"

#include <QString>

#include <optional>

namespace platform {
class Workspace;
}

namespace ostrel {

// Application icons by bundle path, asked of the desktop once per path for the life of the
// process; every later request is a lookup. Main thread only.
struct AppIcons {
    // The icon of the application at `bundlePath` (two spellings of one path are two entries);
    // the "gearshape.2" symbol without a path.
    static viewkit::Image icon(const platform::Workspace& workspace, const std::optional<QString>& bundlePath);
};

} // namespace ostrel
