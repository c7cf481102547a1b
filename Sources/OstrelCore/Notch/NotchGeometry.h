#pragma once

#include <QRect>
#include <QSizeF>

#include <optional>
#include <vector>

#include "OstrelCore/Notch/MenuBarSpace.h"

namespace ostrel {

// Where the notch panel goes and how big its shape is, from what the screen and the bar tell.
// Every conversion of a double to whole pixels goes through `pixels`, so a non-finite or huge
// value never reaches the window system.
namespace NotchGeometry {

// The width drawn in place of a camera housing, which no Linux display has.
inline constexpr double closedWidth = 190;
// The smallest notch height, also when the top bar is thinner or absent.
inline constexpr double minimumHeight = 24;

// A whole number of pixels: non-finite gives 0, the rest is rounded and kept within ±1e6.
int pixels(double value);
// Milliseconds for a delay in seconds, with the same guard.
int milliseconds(double seconds);

// The notch of a screen without a camera housing: 190 wide and as tall as the top bar above the
// available area (a panel docked at the top), at least 24.
QSizeF notchSize(const QRect& screen, const QRect& available);

// What keeps the closed notch live, strongest first; none shows a plain notch.
enum class LiveActivity { meeting, countdown, breakNudge, music };
// The width of each wing the activity asks for.
double wingWidth(LiveActivity activity);

struct Island {
    double wing = 0;
    bool chin = false;
    bool operator==(const Island&) const = default;
};
// Wings when the wanted wing plus 6 fits on both sides of the notch, centred on `screen`; else a
// chin, keeping the previous wing width. `frontMenusMaxX` is the right end of the front
// application's menus; none (no desktop tells it) or a value left of the screen (menus on
// another display) adds no range.
Island islandLayout(LiveActivity activity, double notchWidth, const QRect& screen,
    const std::vector<MenuBarSpace::Range>& barItems, std::optional<double> frontMenusMaxX, double previousWing);

// The panel's frame for a shape of `size`: centred at the top of `screen`, x on a whole pixel.
QRect panelFrame(const QRect& screen, QSizeF size);

// Whether the panel sits where it should: top and centre within a point, and in the closed mode
// also the size.
bool placementOff(const QRect& frame, const QRect& expected, bool closed);
// Whether the window system's idea of the frame is more than 2 points off ours.
bool serverBoundsDiffer(const QRect& frame, const QRect& server);

} // namespace NotchGeometry

} // namespace ostrel
