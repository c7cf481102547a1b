#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/View.h"

#include <QString>

#include <functional>
#include <optional>

namespace ostrel {

// The small square icon button of the teleprompter's bars; `label` is its tooltip and its name.
struct PrompterIcon {
    QString symbol;
    QString label;
    std::optional<viewkit::Color> tint;
    std::function<void()> action;

    viewkit::View body() const;
};

} // namespace ostrel
