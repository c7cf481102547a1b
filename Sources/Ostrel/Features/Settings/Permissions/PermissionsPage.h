#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The "Permissions" settings page: how many kinds are allowed with an "Allow all" button, over
// the list of the six.
struct PermissionsPage {
    AppModel* model;

    viewkit::View body() const;
};

} // namespace ostrel
