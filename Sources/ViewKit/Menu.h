#pragma once

#include "ViewKit/Button.h"

namespace viewkit {

// One entry of a pull-down menu: an action (destructive ones are marked), or a divider.
struct MenuItem {
    QString title;
    std::function<void()> action;
    ButtonRole role = ButtonRole::normal;
    bool isDivider = false;
    static MenuItem divider() { return MenuItem {{}, {}, ButtonRole::normal, true}; }
};

// A custom label that opens a real menu of `items` below itself when tapped.
View Menu(View label, std::vector<MenuItem> items);

} // namespace viewkit
