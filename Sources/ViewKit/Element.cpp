#include "ViewKit/Element.h"

#include "ViewKit/View.h"

namespace viewkit {

Element::Element(std::shared_ptr<const Node> node, Environment env, QString identity, BuildSession& session)
    : node_(std::move(node)), env_(std::move(env)), identity_(std::move(identity)), session_(session) {}

Element& Element::addChild(const View& view, Environment env, const QString& segment, std::optional<Axis> stackAxis) {
    auto child = std::make_unique<Element>(view.node(), std::move(env), identity_ + QLatin1Char('/') + segment, session_);
    Element& ref = *child;
    ref.stackAxis = stackAxis;
    ref.parent_ = this;
    children_.push_back(std::move(child));
    ref.node().build(ref);
    return ref;
}

QSizeF Element::sizeThatFits(const ProposedSize& proposal) {
    // Stacks ask their children several times per pass; nested stacks would otherwise
    // measure the same subtree exponentially often.
    for (const auto& [p, size] : sizeCache_) {
        if (p == proposal) {
            return size;
        }
    }
    const QSizeF size = node_->sizeThatFits(*this, proposal);
    sizeCache_.emplace_back(proposal, size);
    return size;
}

void Element::place(const QRectF& frame, std::optional<ProposedSize> proposal) {
    frame_ = frame;
    proposal_ = proposal.value_or(ProposedSize{frame.width(), frame.height()});
    node_->placeChildren(*this);
}

void Element::visit(const std::function<void(const Element&)>& f) const {
    f(*this);
    for (const auto& child : children_) {
        child->visit(f);
    }
}

const Element* Element::find(const std::function<bool(const Element&)>& match) const {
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

std::vector<const Element*> Element::findAll(const std::function<bool(const Element&)>& match) const {
    std::vector<const Element*> found;
    visit([&](const Element& e) {
        if (match(e)) {
            found.push_back(&e);
        }
    });
    return found;
}

const Element* Element::findText(const QString& text) const {
    return find([&](const Element& e) { return e.node().kind() == QLatin1String("Text") && e.info.text == text; });
}

const Element* Element::findSymbol(const QString& name) const {
    return find([&](const Element& e) { return e.info.symbol == name; });
}

const Element* Element::findAccessibilityLabel(const QString& label) const {
    return find([&](const Element& e) { return e.info.accessibilityLabel == label; });
}

const Element* Element::findKind(const QString& kind) const {
    return find([&](const Element& e) { return e.node().kind() == kind; });
}

const Element* Element::hitTest(QPointF point) const {
    if (info.hitTestingDisabled || !node_->admitsHit(*this, point)) {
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
    if (info.contentShape) {
        return info.contentShape->path(frame_).contains(point) ? this : nullptr;
    }
    const bool drawn = n == 0 && !node_->isEmpty() && !node_->isSpacer();
    return drawn && frame_.contains(point) ? this : nullptr;
}

QRectF Element::frameIn(const QString& space) const {
    for (const Element* e = space.isEmpty() ? nullptr : parent_; e; e = e->parent_) {
        if (e->info.coordinateSpace == space) {
            return frame_.translated(-e->frame_.topLeft());
        }
    }
    return frame_;
}

QColor Element::foregroundColor() const {
    const Color* c = env_.foreground.color();
    return c ? c->resolve(env_.colorScheme) : QColor();
}

QColor Element::fillColor() const {
    const Color* c = info.fill ? info.fill->color() : nullptr;
    return c ? c->resolve(env_.colorScheme) : QColor();
}

}  // namespace viewkit
