#pragma once

#include "Observation/Observation.h"
#include "ViewKit/AccessibilityRole.h"
#include "ViewKit/Environment.h"
#include "ViewKit/Interaction.h"
#include "ViewKit/Node.h"
#include "ViewKit/Shape.h"

#include <QRectF>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace viewkit {

class BuildSession;
class View;
namespace detail {
struct TrackingScope;
}

// What a control is to assistive technologies; other views are text, images or groups by
// what they show.

// A view resolved against its environment and state, and after layout, placed: the tree
// that is painted, queried by tests and hit-tested. Frames are in root coordinates, read
// through `frame()`: a moved subtree keeps its descendants' stored frames and carries the move
// as a shift they add when read, so that moving it costs the same however much it holds.
class Element {
public:
    Element(std::shared_ptr<const Node> node, Environment env, QString identity, BuildSession& session);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const Node& node() const { return *node_; }
    const Environment& environment() const { return env_; }
    Environment& environment() { return env_; }
    const QString& identity() const { return identity_; }
    // A number no other element of the process had: an element built again is another element.
    std::uint64_t serial() const { return serial_; }
    BuildSession& session() const { return session_; }
    QRectF frame() const { return frame_.translated(ancestorShift()); }
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
    Element& child(std::size_t i) const { return *children_[i]; }
    // The axis of the stack this element sits in directly, if any (spacers grow along it).
    std::optional<Axis> stackAxis;

    // Builds a child from `view` with the given environment; `segment` names it among its
    // siblings (its index, or its explicit id). Wrappers pass their own stack axis on. Modifiers
    // that only set the environment make no element: their content is the child.
    Element& addChild(
        const View& view, Environment env, const QString& segment, std::optional<Axis> stackAxis = std::nullopt);
    void clearChildren() { children_.clear(); }
    // Keeps the children `keep` accepts, in their order; the others leave the tree.
    void retainChildren(const std::function<bool(const Element&)>& keep);
    void sortChildren(const std::function<bool(const Element&, const Element&)>& before);

    // Keeps what a body evaluated for this element read (`scope`'s reads): a change to any of
    // them asks the session to build the element again.
    void observeBody(detail::TrackingScope& scope);
    // Keeps what placing this element read (`scope`'s reads): a change to any of them has it
    // placed again, with the sizes it measured kept (a scroll offset).
    void observePlacement(detail::TrackingScope& scope);
    // Has the element and its ancestors placed again at the next layout.
    void setNeedsPlacement();
    // The handle pending changes find the element by; it expires when the element retires.
    std::weak_ptr<Element*> handle();
    // Builds the children again from the node (its body read a value that changed). The old
    // children come back detached under a stand-in for this element, observing nothing, so
    // that the animator can compare the new ones with them; none when every child was kept
    // as it was, so that nothing is laid out or drawn again.
    std::shared_ptr<Element> rebuild();
    // Stops observing for this element and everything under it (it left the live tree).
    void retire();
    // Forgets the sizes measured for this element and its ancestors and has them placed
    // again: a change inside can change every size up to the root, and nothing else.
    void invalidateLayout();

    QSizeF sizeThatFits(const ProposedSize& proposal);
    // Places the element; `proposal` is the one its size was chosen for (the frame's size
    // when not given), which containers distribute again among their children.
    void place(const QRectF& frame, std::optional<ProposedSize> proposal = std::nullopt);
    const ProposedSize& proposal() const { return proposal_; }
    // Moves the element as laid out, with its subtree, by `delta`, as if a pass had placed it
    // there (the view's coordinates moved under what it shows).
    void translate(QPointF delta) { moveBy(delta); }
    // Whether the element was laid out before the latest pass that placed it (it was kept
    // across an update), and the frame it had then.
    bool wasPlacedBefore() const { return placedBefore_; }
    const QRectF& previousFrame() const { return previousFrame_; }
    // The layout pass that last placed the element (elements that did not move are not placed again).
    int placedIn() const { return placedIn_; }
    // Whether the latest pass that placed the element only moved it, its subtree unchanged,
    // and by how much: what is inside moved along without being placed again.
    bool movedAsWhole() const { return movedAsWhole_; }
    QPointF moveDelta() const { return laidOut_.topLeft() + ancestorShift() - previousFrame_.topLeft(); }
    void paint(QPainter& painter) const { node_->paint(*this, painter); }
    // Where the element draws, as laid out: its frame and its content's, and what the node
    // draws beyond them (shadows, blur).
    QRectF paintBounds() const { return paintBounds_.translated(ancestorShift()); }
    // The children whose drawing meets `area`, in order, and the bounds of all their drawing;
    // what they share of the shift is summed once.
    void visitChildrenMeeting(const QRectF& area, const std::function<void(const Element&)>& f) const;
    QRectF childrenPaintBounds() const;
    // Where `bounds`, drawn in this element's place, lands on the root once its ancestors have
    // scaled and turned it: the area a change there repaints.
    QRectF boundsInRoot(QRectF bounds) const;
    // Marks `area`, drawn in this element's place, for repainting where it lands on the root.
    void damage(const QRectF& area) const;

    // While a change animates, the element shows presented values in place of the laid-out
    // ones: its frame, and its node's animatable data.
    void setPresentedFrame(const QRectF& frame) { frame_ = frame.translated(-ancestorShift()); }
    std::optional<std::vector<double>> presentedData;
    // The content this element replaces, still drawn while its content transition runs.
    const Element* replacedContent = nullptr;
    std::vector<double> animatableData() const { return presentedData ? *presentedData : node_->animatableData(*this); }
    std::optional<double> firstBaseline(QSizeF size) { return node_->firstBaseline(*this, size); }
    double layoutPriority() const { return node_->layoutPriority(*this); }

    // What a subtree holds that the hosting view looks after at each layout; walks for one of
    // them skip the subtrees without it. (A subtree built again may still claim what it lost.)
    enum Holds : std::uint8_t {
        holdsHostedWidgets = 1,
        holdsLifecycleHandlers = 2,
        holdsPresentations = 4,
        holdsFocusRequests = 8,
        holdsPreferenceObservers = 16,
        holdsPreferences = 32,
        holdsPositionalPlacement = 64, // nodes that a move places again
    };
    bool holds(Holds what) const { return (holds_ & what) != 0; }
    // Takes in what the element's own info holds, and tells its ancestors (after building it).
    void noteHolds();

    // Queries over the laid-out tree (depth first, front-to-back order of building).
    void visit(const std::function<void(const Element&)>& f) const;
    // Visits the elements of the subtrees that hold `what` (a superset of those that do).
    void visit(Holds what, const std::function<void(const Element&)>& f) const;
    const Element* find(const std::function<bool(const Element&)>& match) const;
    std::vector<const Element*> findAll(const std::function<bool(const Element&)>& match) const;
    const Element* findText(const QString& text) const;
    const Element* findSymbol(const QString& name) const;
    const Element* findAccessibilityLabel(const QString& label) const;
    const Element* findKind(const QString& kind) const;
    const Element* parent() const { return parent_; }
    // The frontmost element under `point` that takes pointer input: subtrees with hit
    // testing off are skipped, drawn leaves are hit within their frames, and an element
    // with a content shape is hit anywhere inside that shape.
    const Element* hitTest(QPointF point) const;
    // The frame relative to the nearest enclosing element named `space` (the root's
    // coordinates when there is none).
    QRectF frameIn(const QString& space) const;

    // What modifiers attach to an element (hosting, input, accessibility, layout values,
    // preferences). Most elements carry none of it, so it lives in a record of its own.
    struct Details {
        QString help;
        QString accessibilityLabel;
        QString accessibilityValue;
        QString accessibilityHint;
        std::optional<AccessibilityChildren> accessibilityElement;
        bool accessibilityHidden = false;
        bool accessibilitySelected = false; // the selected one of a set (a segment, a tab)
        AccessibilityRole accessibilityRole = AccessibilityRole::none;
        std::optional<Shape> contentShape;
        bool hitTestingDisabled = false;
        QString coordinateSpace;
        std::map<std::type_index, std::shared_ptr<const void>> layoutValues;
        std::map<std::type_index, std::shared_ptr<const void>> preferences;
        std::vector<PreferenceObserver> preferenceObservers;
        Interaction interaction;
    };
    // What the element shows, as data (set by the nodes that have it). Its details are read
    // through `->` (the defaults when none were set) and written through `details()`, which
    // allocates them on the first write.
    struct Info {
        QString text;
        QString symbol;
        std::optional<ShapeStyle> fill; // shapes

        const Details* operator->() const { return details_ ? details_.get() : &none; }
        Details& details();

    private:
        static const Details none;
        std::unique_ptr<Details> details_;
    };
    Info info;
    // Per-element data a node keeps between measuring and painting (text layouts, …).
    template <class T>
    T& nodeData() const
    {
        if (!nodeData_) {
            nodeData_ = std::make_shared<T>();
        }
        return *static_cast<T*>(nodeData_.get());
    }

    QColor foregroundColor() const;
    QColor fillColor() const;
    double opacity() const { return env_.opacity; }
    const Font& font() const { return env_.font; }

private:
    std::shared_ptr<const Node> node_;
    std::uint64_t serial_;
    Element* parent_ = nullptr;
    Environment env_;
    QString identity_;
    BuildSession& session_;
    std::vector<std::unique_ptr<Element>> children_;
    // frame_, laidOut_ and paintBounds_ are stored without the ancestors' shifts; previousFrame_
    // is in root coordinates.
    QRectF frame_;
    QRectF laidOut_; // the frame of the last layout (frame_ may be a presented one)
    QRectF previousFrame_;
    QRectF paintBounds_;
    // How far the subtree moved since its descendants' frames were stored.
    QPointF shift_;
    // A stand-in for replaced content stores root coordinates: its ancestors may move or go.
    bool detached_ = false;
    ProposedSize proposal_;
    int placedIn_ = -1;
    bool placedBefore_ = false;
    bool needsPlacement_ = true;
    std::uint8_t holds_ = 0;
    mutable std::shared_ptr<void> nodeData_;
    std::vector<std::pair<ProposedSize, QSizeF>> sizeCache_;
    // What the element's body read, and the handle a pending change finds the element by.
    std::vector<Observation> bodyObservations_;
    Observation placementObservation_;
    std::shared_ptr<Element*> handle_;
    // While the element is built again: the one it replaces, whose unchanged children it takes over.
    Element* predecessor_ = nullptr;
    // Whether a child was made anew rather than kept, since the build began.
    bool builtAfresh_ = false;
    bool movedAsWhole_ = false;
    // The sum of the ancestors' shifts, which the stored geometry leaves out.
    QPointF ancestorShift() const
    {
        QPointF shift;
        for (const Element* e = detached_ ? nullptr : parent_; e; e = e->detached_ ? nullptr : e->parent_) {
            shift += e->shift_;
        }
        return shift;
    }
    // Moves the placed subtree by `delta` without laying it out again; true when a part of it
    // that places by position was placed again.
    bool moveBy(QPointF delta);
    // An ancestor moved by `delta` (its shift moved this subtree already): places again what
    // places by position inside; true when there was such a part.
    bool followMove(QPointF delta);
    // The child of this (replaced) element that `view` would build at `identity`, when it is
    // the same view in the same environment; it leaves this element.
    std::unique_ptr<Element> takeUnchanged(const QString& identity, const View& view, const Environment& env,
        std::optional<Axis> stackAxis, std::size_t index);
    // The child named `identity`, looked for at `index` first.
    Element* childWithIdentity(const QString& identity, std::size_t index) const;
};

} // namespace viewkit
