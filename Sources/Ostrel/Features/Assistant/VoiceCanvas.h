#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/View.h"

#include <QSizeF>

#include <functional>

QT_FORWARD_DECLARE_CLASS(QPainter)

namespace ostrel {

// The stage of the panel's moving drawings: a canvas redrawn at most 30 times a second while
// `animate` is on, each frame from t alone (seconds since 2001-01-01 UTC; 0 while still), so a
// paused drawing is a still picture that still follows its other inputs. Hidden from accessibility.
viewkit::View voiceCanvas(bool animate, std::function<void(QPainter&, QSizeF, double)> draw);

// Pixels per point of the drawings' blurred glow layers: the glow is soft, so a layer at one pixel
// per point looks the same on a 2x display and blurs at a quarter of the cost.
inline constexpr double glowPixelRatio = 1;

// A panel colour for drawing on the canvas, at `opacity` of its own alpha.
QColor canvasColor(const viewkit::Color& colour, double opacity);

} // namespace ostrel
