#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

// A symbol in a tint on a faint square of the same tint.
struct IconBadge {
    QString symbol;
    viewkit::Color tint;
    double size = 30;

    viewkit::View body() const;
};

} // namespace ostrel
