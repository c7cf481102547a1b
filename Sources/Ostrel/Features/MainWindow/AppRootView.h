#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The whole main window: the sidebar, a hairline and the current page, in the palette of the
// theme and accent stored in the user defaults ("appTheme", "accentColor"); a change of either,
// from any page, re-themes the window at once. The glass themes are glass on the desktop the
// environment's BackdropKey names, and solid on one without a compositor.
struct AppRootView {
    AppModel* model;

    static constexpr double minimumWidth = 900;
    static constexpr double minimumHeight = 620;

    viewkit::View body() const;
};

} // namespace ostrel
