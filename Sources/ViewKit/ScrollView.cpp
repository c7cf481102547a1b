#include "ViewKit/ScrollView.h"

#include "ViewKit/Element.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/State.h"
#include "ViewKit/Transaction.h"

#include <QPainter>

namespace viewkit {

namespace {

class ScrollNode final : public Node {
public:
    ScrollNode(Axis axis, View content, Binding<double> binding)
        : axis_(axis), content_(std::move(content)), binding_(std::move(binding)) {}

    void build(Element& self) const override { self.addChild(content_, self.environment(), QStringLiteral("content")); }

    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override {
        const QSizeF content = self.child(0).sizeThatFits(contentProposal(p));
        const auto take = [](std::optional<double> offered, double fallback) {
            return offered && !std::isinf(*offered) ? *offered : fallback;
        };
        return axis_ == Axis::vertical ? QSizeF(take(p.width, content.width()), take(p.height, content.height()))
                                       : QSizeF(take(p.width, content.width()), take(p.height, content.height()));
    }

    void placeChildren(Element& self) const override {
        const QRectF f = self.frame();
        const ProposedSize p = contentProposal({f.width(), f.height()});
        const QSizeF content = self.child(0).sizeThatFits(p);
        const double overflow = axis_ == Axis::vertical ? content.height() - f.height() : content.width() - f.width();
        // Read while placing: scrolling moves the content without building anything again.
        double requested = 0;
        {
            detail::TrackingScope reads(true);
            requested = binding_.get();
            self.observePlacement(reads);
        }
        const double offset = std::clamp(requested, 0.0, std::max(0.0, overflow));
        const QPointF origin = axis_ == Axis::vertical ? QPointF(f.x(), f.y() - offset) : QPointF(f.x() - offset, f.y());
        self.child(0).place(QRectF(origin, content), p);
        self.nodeData<std::optional<ScrollOffset>>() = ScrollOffset{binding_, std::max(0.0, overflow), axis_};
    }

    void paint(const Element& self, QPainter& painter) const override {
        painter.save();
        painter.setClipRect(self.frame(), Qt::IntersectClip);
        self.child(0).paint(painter);
        painter.restore();
    }

    bool admitsHit(const Element& self, QPointF point) const override { return self.frame().contains(point); }
    QRectF paintBounds(const Element& self) const override { return self.frame(); }  // clipped
    QString kind() const override { return QStringLiteral("ScrollView"); }

private:
    ProposedSize contentProposal(const ProposedSize& p) const {
        return axis_ == Axis::vertical ? ProposedSize{p.width, std::nullopt} : ProposedSize{std::nullopt, p.height};
    }

    Axis axis_;
    View content_;
    Binding<double> binding_;
};

}  // namespace

std::optional<ScrollOffset> scrollOffset(const Element& scrollView) {
    if (!dynamic_cast<const ScrollNode*>(&scrollView.node())) {
        return std::nullopt;
    }
    return scrollView.nodeData<std::optional<ScrollOffset>>();
}

bool scrollTo(const Element& root, const QString& id, UnitPoint anchor, const std::optional<Animation>& animation) {
    // The view itself when it is built, else a lazy stack's row not built yet.
    const QString segment = QStringLiteral("/#") + id;
    const Element* target = root.find([&](const Element& e) { return e.identity().endsWith(segment); });
    std::optional<QRectF> frame = target ? std::optional<QRectF>(target->frame()) : std::nullopt;
    if (!target) {
        for (const Element* stack : root.findAll([](const Element& e) { return e.node().kind().startsWith(QLatin1String("Lazy")); })) {
            if ((frame = lazyRowFrame(*stack, id))) {
                target = stack;
                break;
            }
        }
    }
    for (const Element* e = target ? target->parent() : nullptr; e; e = e->parent()) {
        if (const auto scroll = scrollOffset(*e)) {
            const QRectF view = e->frame();
            const double distance = scroll->axis == Axis::vertical
                                        ? frame->top() - view.top() - anchor.y * (view.height() - frame->height())
                                        : frame->left() - view.left() - anchor.x * (view.width() - frame->width());
            const double offset = std::clamp(scroll->offset.get() + distance, 0.0, scroll->maximum);
            withAnimation(animation, [&] { scroll->offset.set(offset); });
            return true;
        }
    }
    return false;
}

View ScrollView(Axis axis, View content) {
    // A component, so that the offset is state kept for the scroll view's identity.
    struct Scroller {
        Axis axis;
        View content;
        View body() const {
            return ScrollView(axis, content, state(0.0).binding());
        }
    };
    return Scroller{axis, std::move(content)};
}

View ScrollView(Axis axis, View content, Binding<double> offset) {
    return View(std::make_shared<const ScrollNode>(axis, std::move(content), std::move(offset)));
}

}  // namespace viewkit
