#pragma once

#include <QImage>
#include <QPointF>

#include <vector>

class QColor;
class QPainter;

namespace viewkit {

class Element;

// Paints the shadow `content` casts: its coverage in `color`, blurred by `radius` and moved
// by `offset` (points of the content's coordinates), under where the content is drawn.
// The shadow is drawn in the content's own coordinates and carried by the painter's
// transform, so a moved, turned or slightly scaled shape casts the same shadow, and the
// blurred shadow of content drawn as before is taken again instead of blurred anew.
//
// `kept` is the shadow the element cast when last drawn, and what it was drawn from: the same
// content (the same elements at the same places in it, none animating) at the same pixel size,
// blur, colour and scale casts it again without drawing the content at all.
struct KeptShadow {
    std::vector<double> from;
    QImage shadow;
};
void paintShadow(
    const Element& content, QPainter& painter, const QColor& color, double radius, QPointF offset, KeptShadow& kept);

// How far a blur of `radius` spreads past what is blurred.
double blurMargin(double radius);

} // namespace viewkit
