#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <optional>

namespace ostrel {

// A notch card's header: badge, title, a subtitle in the tint, and an optional trailing view
// that keeps its size while the titles truncate.
struct CardHeader {
    QString symbol;
    QString title;
    QString subtitle;
    viewkit::Color tint;
    std::optional<viewkit::View> trailing;

    viewkit::View body() const;
};

} // namespace ostrel
