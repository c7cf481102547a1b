#pragma once

#include "OstrelCore/Models/ClipboardShortcut.h"
#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

class Permissions;

// The welcome flow's second step: the permission list with a count and the buttons that end
// the flow ("Skip for now", "Done", "Start using Tavrin") or ask for everything.
struct PermissionsStep {
    Permissions* permissions;
    ClipboardShortcut shortcut;
    std::function<void()> done;

    viewkit::View body() const;
};

} // namespace ostrel
