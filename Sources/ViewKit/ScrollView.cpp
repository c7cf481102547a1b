#include "ViewKit/ScrollView.h"

#include "ViewKit/Element.h"
#include "ViewKit/State.h"

#include <QPainter>
#include <QPainterPath>

namespace viewkit {

namespace {

class ScrollNode final : public Node {
public:
    ScrollNode(Axis axis, View content, double offset, Binding<double> binding)
        : axis_(axis), content_(std::move(content)), offset_(offset), binding_(std::move(binding)) {}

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
        const double offset = std::clamp(offset_, 0.0, std::max(0.0, overflow));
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

    std::optional<QPainterPath> clip(const Element& self) const override {
        QPainterPath outline;
        outline.addRect(self.frame());
        return outline;
    }
    QString kind() const override { return QStringLiteral("ScrollView"); }

private:
    ProposedSize contentProposal(const ProposedSize& p) const {
        return axis_ == Axis::vertical ? ProposedSize{p.width, std::nullopt} : ProposedSize{std::nullopt, p.height};
    }

    Axis axis_;
    View content_;
    double offset_;
    Binding<double> binding_;
};

}  // namespace

std::optional<ScrollOffset> scrollOffset(const Element& scrollView) {
    if (!dynamic_cast<const ScrollNode*>(&scrollView.node())) {
        return std::nullopt;
    }
    return scrollView.nodeData<std::optional<ScrollOffset>>();
}

bool scrollTo(const Element& root, const QString& id) {
    const QString segment = QStringLiteral("/#") + id;
    const Element* target = root.find([&](const Element& e) { return e.identity().endsWith(segment); });
    for (const Element* e = target ? target->parent() : nullptr; e; e = e->parent()) {
        if (const auto scroll = scrollOffset(*e)) {
            const bool vertical = scroll->axis == Axis::vertical;
            const double distance = vertical ? target->frame().top() - e->frame().top() : target->frame().left() - e->frame().left();
            scroll->offset.set(std::clamp(scroll->offset.get() + distance, 0.0, scroll->maximum));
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
            const auto offset = state(0.0);
            return View(std::make_shared<const ScrollNode>(axis, content, offset(), offset.binding()));
        }
    };
    return Scroller{axis, std::move(content)};
}

}  // namespace viewkit
