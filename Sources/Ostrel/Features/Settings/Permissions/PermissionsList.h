#pragma once

#include "OstrelCore/Models/ClipboardShortcut.h"
#include "ViewKit/View.h"

namespace ostrel {

class Permissions;

// The six rows in a fixed order with hairlines between them, a hint while Accessibility is not
// allowed, and a refresh of the statuses every second while the list is on screen.
struct PermissionsList {
    Permissions* permissions;
    ClipboardShortcut shortcut;

    static constexpr int refreshMs = 1000;

    viewkit::View body() const;
};

} // namespace ostrel
