#include "ViewKit/Node.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/Element.h"

#include <QPainter>

namespace viewkit {

void Node::build(Element&) const {}

void Node::placeChildren(Element& self) const {
    for (const auto& child : self.children()) {
        child->place(self.frame());
    }
}

void Node::paint(const Element& self, QPainter& painter) const {
    // Bounds are those of the layout: while values animate, everything is drawn.
    const bool cull = self.session().cullsPaint() && painter.hasClipping() && self.children().size() > 1;
    const QRectF clip = cull ? painter.clipBoundingRect() : QRectF();
    for (const auto& child : self.children()) {
        if (!cull || clip.intersects(child->paintBounds())) {
            child->paint(painter);
        }
    }
}

QRectF Node::paintBounds(const Element& self) const {
    QRectF bounds = self.frame();
    for (const auto& child : self.children()) {
        bounds |= child->paintBounds();
    }
    return bounds;
}

std::optional<double> Node::firstBaseline(Element& self, QSizeF size) const {
    // Wrappers report their content's baseline; leaves without text have none.
    if (self.children().size() == 1) {
        return self.child(0).firstBaseline(size);
    }
    return std::nullopt;
}

bool Node::admitsHit(const Element&, QPointF) const { return true; }

double Node::layoutPriority(const Element& self) const {
    return self.children().size() == 1 ? self.child(0).layoutPriority() : 0;
}

}  // namespace viewkit
