#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <functional>

namespace ostrel {

// A main-window page's soft button with a symbol before its title, in the accent when prominent.
struct PageButton {
    QString title;
    QString symbol;
    std::function<void()> action;
    bool prominent = false;

    viewkit::View body() const;
};

} // namespace ostrel
