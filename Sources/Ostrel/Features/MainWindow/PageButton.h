#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <functional>

namespace ostrel {

// A main-window page's plain soft button with a symbol before its title.
struct PageButton {
    QString title;
    QString symbol;
    std::function<void()> action;

    viewkit::View body() const;
};

} // namespace ostrel
