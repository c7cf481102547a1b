#include "ViewKit/Element.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/View.h"

#include <algorithm>
#include <atomic>

namespace viewkit {

namespace {
// Distinct proposals an element remembers sizes for; a pass asks a handful, and a window
// resized many times would otherwise grow the list without end.
constexpr std::size_t sizeCacheLimit = 16;
// Trees are built on more than one thread (the UI's, and pictures drawn on workers).
std::atomic<std::uint64_t> nextSerial = 1;
} // namespace

const Element::Details Element::Info::none;

Element::Details& Element::Info::details()
{
    if (!details_) {
        details_ = std::make_unique<Details>();
    }
    return *details_;
}

Element::Element(std::shared_ptr<const Node> node, Environment env, QString identity, BuildSession& session)
    : node_(std::move(node))
    , serial_(nextSerial++)
    , env_(std::move(env))
    , identity_(std::move(identity))
    , session_(session)
{
}

Element::~Element()
{
    for (const Observation& observation : bodyObservations_) {
        observation.cancel();
    }
    placementObservation_.cancel();
}

std::weak_ptr<Element*> Element::handle()
{
    if (!handle_) {
        handle_ = std::make_shared<Element*>(this);
    }
    return handle_;
}

void Element::observePlacement(detail::TrackingScope& scope)
{
    handle();
    placementObservation_.cancel();
    placementObservation_ = scope.subscribe(
        [&session = session_, element = std::weak_ptr<Element*>(handle_)] { session.placementChanged(element); });
}

void Element::setNeedsPlacement()
{
    for (Element* e = this; e; e = e->parent_) {
        e->needsPlacement_ = true;
    }
}

void Element::retainChildren(const std::function<bool(const Element&)>& keep)
{
    std::erase_if(children_, [&](const auto& child) { return !keep(*child); });
}

void Element::sortChildren(const std::function<bool(const Element&, const Element&)>& before)
{
    std::stable_sort(children_.begin(), children_.end(), [&](const auto& a, const auto& b) { return before(*a, *b); });
}

void Element::observeBody(detail::TrackingScope& scope)
{
    handle();
    // Content built again in place (a geometry reader's, at each placement) replaces what the
    // earlier content read.
    for (const Observation& observation : std::exchange(bodyObservations_, {})) {
        observation.cancel();
    }
    bodyObservations_.push_back(
        scope.subscribe([&session = session_, body = std::weak_ptr<Element*>(handle_)] { session.bodyChanged(body); }));
}

void Element::retire()
{
    for (const Observation& observation : bodyObservations_) {
        observation.cancel();
    }
    bodyObservations_.clear();
    placementObservation_.cancel();
    handle_.reset();
    for (const auto& child : children_) {
        child->retire();
    }
}

std::shared_ptr<Element> Element::rebuild()
{
    auto old = std::make_shared<Element>(node_, env_, identity_, session_);
    old->parent_ = parent_;
    // The stand-in keeps where everything was; the children it holds keep their stored frames
    // under a shift that includes this element's ancestors'.
    const QPointF shift = ancestorShift();
    old->detached_ = true;
    old->shift_ = shift_ + shift;
    old->frame_ = frame_.translated(shift);
    old->laidOut_ = laidOut_.translated(shift);
    old->paintBounds_ = paintBounds_.translated(shift);
    old->presentedData = presentedData;
    old->placedIn_ = placedIn_;
    old->info = std::move(info);
    old->children_ = std::move(children_);
    children_.clear();
    for (const auto& child : old->children_) {
        child->parent_ = old.get();
    }
    for (const Observation& observation : std::exchange(bodyObservations_, {})) {
        observation.cancel();
    }
    info = Info {};
    nodeData_.reset();
    holds_ = 0;
    // What the body builds as before (the same view in the same environment) is kept with its
    // layout and state; the rest of the old content leaves.
    predecessor_ = old.get();
    builtAfresh_ = false;
    node_->build(*this);
    predecessor_ = nullptr;
    std::erase(old->children_, nullptr);
    old->retire();
    noteHolds();
    // A component whose content is all kept keeps its layout and drawing.
    if (node_->isBodyOnly() && !builtAfresh_ && old->children_.empty()) {
        return nullptr;
    }
    invalidateLayout();
    return old;
}

void Element::invalidateLayout()
{
    for (Element* e = this; e; e = e->parent_) {
        e->sizeCache_.clear();
        e->needsPlacement_ = true;
    }
}

Element& Element::addChild(const View& given, Environment env, const QString& segment, std::optional<Axis> stackAxis)
{
    // Modifiers that only set the environment hand it to their content, which takes their place.
    const View* built = &given;
    while (const View* content = built->node()->contentInEnvironment(env)) {
        built = content;
    }
    const View& view = *built;
    QString identity = identity_ + QLatin1Char('/') + segment;
    std::unique_ptr<Element> kept
        = predecessor_ ? predecessor_->takeUnchanged(identity, view, env, stackAxis, children_.size()) : nullptr;
    if (kept) {
        kept->parent_ = this;
        session_.keeping(identity);
        children_.push_back(std::move(kept));
        children_.back()->noteHolds();
        return *children_.back();
    }
    builtAfresh_ = true;
    auto child = std::make_unique<Element>(view.node(), std::move(env), std::move(identity), session_);
    Element& ref = *child;
    ref.stackAxis = stackAxis;
    ref.parent_ = this;
    children_.push_back(std::move(child));
    if (predecessor_) {
        // The old element of the same identity, if any, offers its children in turn; they come
        // with their stored frames, under the same shift as before.
        ref.predecessor_ = predecessor_->childWithIdentity(ref.identity_, children_.size() - 1);
        if (ref.predecessor_) {
            ref.shift_ = ref.predecessor_->shift_;
        }
    }
    ref.node().build(ref);
    if (ref.predecessor_) {
        std::erase(ref.predecessor_->children_, nullptr);
        ref.predecessor_ = nullptr;
    }
    ref.noteHolds();
    return ref;
}

Element* Element::childWithIdentity(const QString& identity, std::size_t index) const
{
    // Usually at the same place; a search among many children would cost a rebuild of them
    // quadratic time, so only small families are searched.
    constexpr std::size_t searched = 16;
    if (index < children_.size() && children_[index] && children_[index]->identity_ == identity) {
        return children_[index].get();
    }
    if (children_.size() > searched) {
        return nullptr;
    }
    for (const auto& child : children_) {
        if (child && child->identity_ == identity) {
            return child.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Element> Element::takeUnchanged(
    const QString& identity, const View& view, const Environment& env, std::optional<Axis> stackAxis, std::size_t index)
{
    Element* old = childWithIdentity(identity, index);
    if (!old || !old->node_->sameAs(*view.node()) || old->stackAxis != stackAxis || !old->env_.sameAs(env)) {
        return nullptr;
    }
    const auto slot
        = std::find_if(children_.begin(), children_.end(), [old](const auto& child) { return child.get() == old; });
    // The slot stays empty until the replacing element is built; then the gaps close.
    return std::move(*slot);
}

void Element::noteHolds()
{
    const Interaction& i = info->interaction;
    holds_ |= (i.hosted ? holdsHostedWidgets : 0)
        | (i.appear || i.disappear || i.change || i.task ? holdsLifecycleHandlers : 0)
        | (i.presentation ? holdsPresentations : 0) | (i.focusRequested ? holdsFocusRequests : 0)
        | (info->preferenceObservers.empty() ? 0 : holdsPreferenceObservers)
        | (info->preferences.empty() ? 0 : holdsPreferences)
        | (node_->placesByPosition() ? holdsPositionalPlacement : 0);
    for (Element* p = parent_; p && (p->holds_ | holds_) != p->holds_; p = p->parent_) {
        p->holds_ |= holds_;
    }
}

QSizeF Element::sizeThatFits(const ProposedSize& proposal)
{
    // Stacks ask their children several times per pass; nested stacks would otherwise
    // measure the same subtree exponentially often.
    for (const auto& [p, size] : sizeCache_) {
        if (p == proposal) {
            return size;
        }
    }
    const QSizeF size = node_->sizeThatFits(*this, proposal);
    if (sizeCache_.size() >= sizeCacheLimit) {
        sizeCache_.clear();
    }
    sizeCache_.emplace_back(proposal, size);
    return size;
}

void Element::place(const QRectF& frame, std::optional<ProposedSize> proposal)
{
    const ProposedSize p = proposal.value_or(ProposedSize {frame.width(), frame.height()});
    const bool placed = placedIn_ >= 0;
    const QPointF shift = ancestorShift();
    const QRectF laidOut = laidOut_.translated(shift);
    const QRectF oldBounds = paintBounds_.translated(shift);
    if (placed && !needsPlacement_ && p == proposal_ && frame.size() == laidOut.size()) {
        if (frame != laidOut) {
            // Only moved (an offset, a scroll): the subtree moves along, laid out as it was.
            moveBy(frame.topLeft() - laidOut.topLeft());
            damage(oldBounds);
            damage(paintBounds());
        }
        return; // nothing inside changed
    }
    movedAsWhole_ = false;
    placedBefore_ = placed;
    previousFrame_ = placed ? laidOut : frame;
    placedIn_ = session_.layoutPass();
    laidOut_ = frame_ = frame.translated(-shift);
    proposal_ = p;
    needsPlacement_ = false;
    node_->placeChildren(*this);
    const QRectF bounds = node_->paintBounds(*this);
    paintBounds_ = bounds.translated(-shift);
    if (placed && frame != previousFrame_ && !node_->drawsOnlyChildren()) {
        damage(oldBounds);
        damage(bounds);
    }
}

bool Element::moveBy(QPointF delta)
{
    if (node_->placesByPosition()) {
        needsPlacement_ = true;
        place(laidOut_.translated(ancestorShift() + delta), proposal_);
        return true;
    }
    placedBefore_ = true;
    previousFrame_ = laidOut_.translated(ancestorShift());
    placedIn_ = session_.layoutPass();
    movedAsWhole_ = true;
    laidOut_.translate(delta);
    frame_.translate(delta);
    // The descendants move through the shift, unvisited; only what places by position is
    // placed again.
    shift_ += delta;
    bool placedAgain = false;
    if (holds(holdsPositionalPlacement)) {
        for (const auto& child : children_) {
            placedAgain = (child->holds(holdsPositionalPlacement) && child->followMove(delta)) || placedAgain;
        }
    }
    paintBounds_
        = placedAgain ? node_->paintBounds(*this).translated(-ancestorShift()) : paintBounds_.translated(delta);
    return placedAgain;
}

bool Element::followMove(QPointF delta)
{
    if (node_->placesByPosition()) {
        // Taken back to where it was laid out, so that placing it sees the move.
        laidOut_.translate(-delta);
        frame_.translate(-delta);
        paintBounds_.translate(-delta);
        return moveBy(delta);
    }
    bool placedAgain = false;
    for (const auto& child : children_) {
        placedAgain = (child->holds(holdsPositionalPlacement) && child->followMove(delta)) || placedAgain;
    }
    if (placedAgain) {
        paintBounds_ = node_->paintBounds(*this).translated(-ancestorShift());
    }
    return placedAgain;
}

void Element::visitChildrenMeeting(const QRectF& area, const std::function<void(const Element&)>& f) const
{
    const QRectF stored = area.translated(-(shift_ + ancestorShift()));
    for (const auto& child : children_) {
        if (stored.intersects(child->paintBounds_)) {
            f(*child);
        }
    }
}

QRectF Element::childrenPaintBounds() const
{
    QRectF bounds;
    for (const auto& child : children_) {
        bounds |= child->paintBounds_;
    }
    return bounds.isNull() ? bounds : bounds.translated(shift_ + ancestorShift());
}

void Element::damage(const QRectF& area) const
{
    session_.damage(boundsInRoot(area));
}

QRectF Element::boundsInRoot(QRectF bounds) const
{
    for (const Element* e = detached_ ? nullptr : parent_; e; e = e->detached_ ? nullptr : e->parent_) {
        bounds = e->node_->childBoundsInSelf(*e, bounds);
    }
    return bounds;
}

void Element::visit(const std::function<void(const Element&)>& f) const
{
    f(*this);
    for (const auto& child : children_) {
        child->visit(f);
    }
}

void Element::visit(Holds what, const std::function<void(const Element&)>& f) const
{
    if (!holds(what)) {
        return;
    }
    f(*this);
    for (const auto& child : children_) {
        child->visit(what, f);
    }
}

const Element* Element::find(const std::function<bool(const Element&)>& match) const
{
    if (match(*this)) {
        return this;
    }
    for (const auto& child : children_) {
        if (const Element* found = child->find(match)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<const Element*> Element::findAll(const std::function<bool(const Element&)>& match) const
{
    std::vector<const Element*> found;
    visit([&](const Element& e) {
        if (match(e)) {
            found.push_back(&e);
        }
    });
    return found;
}

const Element* Element::findText(const QString& text) const
{
    return find([&](const Element& e) { return e.node().kind() == QLatin1String("Text") && e.info.text == text; });
}

const Element* Element::findSymbol(const QString& name) const
{
    return find([&](const Element& e) { return e.info.symbol == name; });
}

const Element* Element::findAccessibilityLabel(const QString& label) const
{
    return find([&](const Element& e) { return e.info->accessibilityLabel == label; });
}

const Element* Element::findKind(const QString& kind) const
{
    return find([&](const Element& e) { return e.node().kind() == kind; });
}

const Element* Element::hitTest(QPointF point) const
{
    if (info->hitTestingDisabled || !node_->admitsHit(*this, point)) {
        return nullptr;
    }
    const auto hitChild = [&](std::size_t i) { return children_[i]->hitTest(point); };
    const std::size_t n = children_.size();
    // Front to back: reverse drawing order.
    if (n > 0 && node_->drawsFirstChildLast()) {
        if (const Element* hit = hitChild(0)) {
            return hit;
        }
        for (std::size_t i = n; i-- > 1;) {
            if (const Element* hit = hitChild(i)) {
                return hit;
            }
        }
    } else {
        for (std::size_t i = n; i-- > 0;) {
            if (const Element* hit = hitChild(i)) {
                return hit;
            }
        }
    }
    if (info->contentShape) {
        return info->contentShape->path(frame()).contains(point) ? this : nullptr;
    }
    const bool drawn = n == 0 && !node_->isEmpty() && !node_->isSpacer();
    return drawn && frame().contains(point) ? this : nullptr;
}

QRectF Element::frameIn(const QString& space) const
{
    for (const Element* e = space.isEmpty() ? nullptr : parent_; e; e = e->parent_) {
        if (e->info->coordinateSpace == space) {
            return frame().translated(-e->frame().topLeft());
        }
    }
    return frame();
}

QColor Element::foregroundColor() const
{
    const Color* c = env_.foreground.color();
    return c ? c->resolve(env_.colorScheme) : QColor();
}

QColor Element::fillColor() const
{
    const Color* c = info.fill ? info.fill->color() : nullptr;
    return c ? c->resolve(env_.colorScheme) : QColor();
}

} // namespace viewkit
