#pragma once

#include "OstrelCore/Mascot/MascotBubble.h"
#include "ViewKit/View.h"

#include <QPainterPath>

#include <functional>

namespace ostrel {

// The card's outline: a rounded rectangle with a small tail on its left edge pointing back at
// the mascot.
struct BubbleShape {
    static QPainterPath path(const QRectF& rect);
    viewkit::Shape shape() const;
};

// The mascot's speech bubble: a white card with a bold title and an optional grey line, and
// under it a row of chips. A tap on a chip reports the chip's id; the controller decides the rest.
struct MascotBubbleView {
    MascotBubble bubble;
    std::function<void(const QString&)> choose;

    viewkit::View body() const;
};

} // namespace ostrel
