#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <functional>

namespace ostrel {

// The small square icon button of notch rows and cards; `label` is its tooltip and its name.
struct NotchIconButton {
    QString symbol;
    QString label;
    std::function<void()> action;

    viewkit::View body() const;
};

} // namespace ostrel
