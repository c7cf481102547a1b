#pragma once

#include "ViewKit/Geometry.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

class QPainter;
class QPainterPath;

namespace viewkit {

class Element;
class View;
struct Environment;
struct ImplicitAnimation;
struct Transition;
struct ContentTransition;

// One kind of view or modifier. Nodes are immutable and shared between trees; everything
// that depends on the environment, state or layout lives in the Element built from them.
class Node {
public:
    virtual ~Node() = default;

    // A node that only changes the environment of its content (a font, a colour) changes `env`
    // and returns that content, which is built in its place: it makes no element of its own.
    virtual const View* contentInEnvironment(Environment&) const { return nullptr; }
    // Creates the element's children (default: none).
    virtual void build(Element& self) const;
    // The size the node chooses for a proposal.
    virtual QSizeF sizeThatFits(Element& self, const ProposedSize& proposal) const = 0;
    // Places the children inside the element's final frame.
    virtual void placeChildren(Element& self) const;
    // Default: the children in order, skipping those wholly outside the painter's clip.
    virtual void paint(const Element& self, QPainter& painter) const;
    // The element is due to show the session's frame time, as it asked (BuildSession::requestRedraw):
    // it marks what it draws for repainting, without building or laying out anything.
    virtual void redraw(Element&) const { }
    // Where the element draws once placed (default: its frame and its children's bounds);
    // nodes that draw past them (shadows, blur, transforms) say so.
    virtual QRectF paintBounds(const Element& self) const;
    // Where a child's drawing at `bounds` lands in the element's own space (default: where it is;
    // scales and turns move it).
    virtual QRectF childBoundsInSelf(const Element& self, const QRectF& bounds) const;
    // Distance from the top of the element to its first text baseline, if it has text.
    virtual std::optional<double> firstBaseline(Element& self, QSizeF size) const;
    virtual double layoutPriority(const Element& self) const;
    // Empty views and groups take no place (and no spacing) in stacks.
    virtual bool isEmpty() const { return false; }
    virtual bool isSpacer() const { return false; }
    // Whether where the children go depends on the element's position, not only on its size
    // (content built from its frame, rows chosen by what is visible): a move places it again.
    virtual bool placesByPosition() const { return false; }
    // Whether the first child is drawn last (a background draws its decoration first).
    virtual bool drawsFirstChildLast() const { return false; }
    // The values a change of this node animates (opacity, scale, …), always in one order;
    // an element shows its presented values in their place while they animate.
    virtual std::vector<double> animatableData(const Element&) const { return {}; }
    // The animation the node gives changes in its subtree when its value changes.
    virtual const ImplicitAnimation* implicitAnimation() const { return nullptr; }
    // How the node's subtree enters and leaves.
    virtual const Transition* transition() const { return nullptr; }
    // How the node's content changes in place.
    virtual const ContentTransition* contentTransition() const { return nullptr; }
    // The outline nodes that clip their content clip it to (none: nothing is clipped).
    virtual std::optional<QPainterPath> clip(const Element& self) const;
    // Whether a point can reach the element's content: inside the clip, if there is one, so
    // hidden content takes no hits.
    virtual bool admitsHit(const Element& self, QPointF point) const;
    // A name for tests and logs ("Text", "HStack", "padding", …).
    virtual QString kind() const = 0;
    // Whether `other` builds what this node builds, so that an element of this node can stay
    // for it (default: only the same node).
    virtual bool sameAs(const Node& other) const { return &other == this; }
    // Whether the element is its body's content and nothing else (a component): content kept
    // whole when the body is evaluated again leaves it as it was.
    virtual bool isBodyOnly() const { return false; }
    // Whether the element draws nothing but its children, where they are placed, unclipped
    // (stacks, padding, frames, components): placed again at another size or place, it changes
    // no pixel that its children's own placement does not, so only they are repainted.
    virtual bool drawsOnlyChildren() const { return false; }
};

} // namespace viewkit
