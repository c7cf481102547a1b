#pragma once

#include <QPainterPath>
#include <QRegion>
#include <optional>

namespace viewkit {

// An outline with rounded corners cut into whole device units: the inside, which it covers
// whole and a plain rectangle clip draws, and the pieces about its curves, which it covers in
// part and only a layer clipped to it draws. So a rounded clip fills and composes layers of
// its corners, not of everything it holds.
struct OutlinePieces {
    QRegion inside;
    QRegion curved;

    // `outline` in device coordinates, its sides on whole units. None for an outline other than
    // straight sides along its bounds joined by curves, or one with no inside to speak of.
    static std::optional<OutlinePieces> of(const QPainterPath& outline);
};

} // namespace viewkit
