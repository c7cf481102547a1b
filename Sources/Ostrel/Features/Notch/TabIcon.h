#pragma once

#include "OstrelCore/Models/NotchTab.h"
#include "ViewKit/Color.h"
#include "ViewKit/View.h"

#include <QString>

#include <functional>

namespace ostrel {

// One icon of the open panel's tab bar: the tab's symbol in a 28 × 24 box, tinted and washed
// while selected; the whole box takes the click.
struct TabIcon {
    NotchTab tab;
    bool selected = false;
    viewkit::Color tint;
    std::function<void()> action;

    // The title a tab shows as its tooltip and name, and its symbol.
    static QString title(NotchTab tab);
    static QString symbol(NotchTab tab);

    viewkit::View body() const;
};

} // namespace ostrel
