#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <functional>

namespace ostrel {

// The small round icon button of the clipboard and shelf tabs: a symbol, a help text that also
// names it for screen readers, and an action.
struct IconButton {
    QString symbol;
    QString label;
    std::function<void()> action;

    viewkit::View body() const;
};

} // namespace ostrel
