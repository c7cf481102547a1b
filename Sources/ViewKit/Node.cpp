#include "ViewKit/Node.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/Element.h"

#include <QPainter>
#include <QPainterPath>

namespace viewkit {

void Node::build(Element&) const { }

void Node::placeChildren(Element& self) const
{
    // A wrapper's content chose its size for the wrapper's proposal: a stack under it shares
    // out that proposal again, not the size it chose from it.
    for (const auto& child : self.children()) {
        child->place(self.frame(), self.proposal());
    }
}

void Node::paint(const Element& self, QPainter& painter) const
{
    // Bounds are those of the layout: while values animate, everything is drawn.
    if (self.session().cullsPaint() && painter.hasClipping() && self.children().size() > 1) {
        self.visitChildrenMeeting(painter.clipBoundingRect(), [&](const Element& child) { child.paint(painter); });
        return;
    }
    for (const auto& child : self.children()) {
        child->paint(painter);
    }
}

QRectF Node::paintBounds(const Element& self) const
{
    return self.frame() | self.childrenPaintBounds();
}

QRectF Node::childBoundsInSelf(const Element&, const QRectF& bounds) const
{
    return bounds;
}

std::optional<double> Node::firstBaseline(Element& self, QSizeF size) const
{
    // Wrappers report their content's baseline; leaves without text have none.
    if (self.children().size() == 1) {
        return self.child(0).firstBaseline(size);
    }
    return std::nullopt;
}

std::optional<QPainterPath> Node::clip(const Element&) const
{
    return std::nullopt;
}

bool Node::admitsHit(const Element& self, QPointF point) const
{
    const std::optional<QPainterPath> outline = clip(self);
    return !outline || outline->contains(point);
}

double Node::layoutPriority(const Element& self) const
{
    return self.children().size() == 1 ? self.child(0).layoutPriority() : 0;
}

} // namespace viewkit
