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

// What of the bubble takes clicks, in the hosting view's coordinates: the card with its tail and
// each chip, united. The margins the shadows are drawn in are not part of it.
struct BubbleOutline {
    using Value = QPainterPath;
    static Value defaultValue() { return {}; }
    static void reduce(Value& combined, Value next) { combined = combined.united(next); }
};

// The mascot's speech bubble: a white card with a bold title and an optional grey line, and
// under it a row of chips. A tap on a chip reports the chip's id; the controller decides the rest.
struct MascotBubbleView {
    MascotBubble bubble;
    std::function<void(const QString&)> choose;

    viewkit::View body() const;
};

} // namespace ostrel
