#include "ViewKit/ScrollView.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/Element.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/State.h"
#include "ViewKit/Transaction.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace viewkit {

namespace {

// The indicator shows while the content moves and fades out a second after it stops.
constexpr double indicatorFadeIn = 0.15;
constexpr double indicatorHold = 1.0;
constexpr double indicatorFadeOut = 0.3;
constexpr double indicatorFrame = 1.0 / 60;

// When the content last moved, kept for the scroll view's identity across builds.
struct IndicatorTiming {
    std::optional<double> shownAt; // start of the current stretch of scrolling
    double movedAt = 0;
    std::optional<double> offset; // where the content was last placed

    double opacity(double now) const
    {
        if (!shownAt) {
            return 0;
        }
        const double in = std::clamp((now - *shownAt) / indicatorFadeIn, 0.0, 1.0);
        const double out = std::clamp(1 - (now - movedAt - indicatorHold) / indicatorFadeOut, 0.0, 1.0);
        return std::min(in, out);
    }
    bool isVisible(double now) const { return shownAt && now < movedAt + indicatorHold + indicatorFadeOut; }
};

// What a scroll view's element keeps: its offset as last placed, and the indicator's timing.
struct ScrollData {
    std::optional<ScrollOffset> offset;
    std::shared_ptr<IndicatorTiming> timing;
};

class ScrollNode final : public Node {
public:
    ScrollNode(Axis axis, View content, Binding<double> binding)
        : axis_(axis)
        , content_(std::move(content))
        , binding_(std::move(binding))
    {
    }

    void build(Element& self) const override
    {
        self.addChild(content_, self.environment(), QStringLiteral("content"));
        // The timing is state of the scroll view's identity, so that it outlasts a build.
        std::shared_ptr<IndicatorTiming> cell;
        self.session().evaluateBody(self.identity() + QStringLiteral("<indicator"), self.environment(), [&] {
            cell = std::static_pointer_cast<IndicatorTiming>(stateCell(typeid(IndicatorTiming),
                std::source_location::current(), [] { return std::make_shared<IndicatorTiming>(); }));
            return View();
        });
        self.nodeData<ScrollData>().timing = cell;
        // Built again frame by frame while the indicator shows (the content is kept).
        IndicatorTiming& timing = *cell;
        if (timing.isVisible(self.session().frameTime())) {
            self.session().requestRebuild(self, self.session().frameTime() + indicatorFrame);
        } else {
            timing.shownAt.reset();
        }
    }

    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const QSizeF content = self.child(0).sizeThatFits(contentProposal(p));
        const auto take = [](std::optional<double> offered, double fallback) {
            return offered && !std::isinf(*offered) ? *offered : fallback;
        };
        return axis_ == Axis::vertical ? QSizeF(take(p.width, content.width()), take(p.height, content.height()))
                                       : QSizeF(take(p.width, content.width()), take(p.height, content.height()));
    }

    void placeChildren(Element& self) const override
    {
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
        const QPointF origin
            = axis_ == Axis::vertical ? QPointF(f.x(), f.y() - offset) : QPointF(f.x() - offset, f.y());
        self.child(0).place(QRectF(origin, content), p);
        self.nodeData<ScrollData>().offset = ScrollOffset {binding_, std::max(0.0, overflow), axis_};
        noteOffset(self, offset);
    }

    void paint(const Element& self, QPainter& painter) const override
    {
        painter.save();
        painter.setClipRect(self.frame(), Qt::IntersectClip);
        self.child(0).paint(painter);
        paintIndicator(self, painter);
        painter.restore();
    }

    QRectF paintBounds(const Element& self) const override { return self.frame(); } // clipped
    std::optional<QPainterPath> clip(const Element& self) const override
    {
        QPainterPath outline;
        outline.addRect(self.frame());
        return outline;
    }
    QString kind() const override { return QStringLiteral("ScrollView"); }

private:
    // A moved content shows the indicator and has the scroll view built again for its fade.
    void noteOffset(Element& self, double offset) const
    {
        if (self.environment().value<ScrollIndicatorsKey>() == ScrollIndicators::hidden) {
            return;
        }
        IndicatorTiming& timing = *self.nodeData<ScrollData>().timing;
        const double now = self.session().frameTime();
        const bool moved = timing.offset && std::abs(*timing.offset - offset) > 1e-9;
        timing.offset = offset;
        if (!moved) {
            return;
        }
        if (!timing.isVisible(now)) {
            timing.shownAt = now;
        }
        timing.movedAt = now;
        self.session().requestRebuild(self, now + indicatorFrame);
    }

    void paintIndicator(const Element& self, QPainter& painter) const
    {
        const auto& scroll = self.nodeData<ScrollData>().offset;
        const IndicatorTiming* timing = self.nodeData<ScrollData>().timing.get();
        if (!scroll || scroll->maximum <= 0 || !timing || !timing->offset) {
            return;
        }
        const double opacity = timing->opacity(self.session().frameTime());
        if (opacity <= 0) {
            return;
        }
        // A thin capsule along the trailing (or bottom) edge, as long as the visible share.
        constexpr double thickness = 5, inset = 2, shortest = 24;
        const QRectF f = self.frame();
        const double track = (axis_ == Axis::vertical ? f.height() : f.width()) - 2 * inset;
        const double visible = track + 2 * inset;
        const double length = std::max(shortest, track * visible / (visible + scroll->maximum));
        const double start = inset + (track - length) * std::clamp(*timing->offset / scroll->maximum, 0.0, 1.0);
        const QRectF knob = axis_ == Axis::vertical
            ? QRectF(f.right() - inset - thickness, f.top() + start, thickness, length)
            : QRectF(f.left() + start, f.bottom() - inset - thickness, length, thickness);
        const bool dark = self.environment().colorScheme == ColorScheme::dark;
        QColor color = dark ? QColor(255, 255, 255, 115) : QColor(0, 0, 0, 100);
        color.setAlphaF(float(color.alphaF() * opacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(knob, thickness / 2, thickness / 2);
    }

    ProposedSize contentProposal(const ProposedSize& p) const
    {
        return axis_ == Axis::vertical ? ProposedSize {p.width, std::nullopt} : ProposedSize {std::nullopt, p.height};
    }

    Axis axis_;
    View content_;
    Binding<double> binding_;
};

} // namespace

std::optional<ScrollOffset> scrollOffset(const Element& scrollView)
{
    if (!dynamic_cast<const ScrollNode*>(&scrollView.node())) {
        return std::nullopt;
    }
    return scrollView.nodeData<ScrollData>().offset;
}

bool scrollTo(const Element& root, const QString& id, UnitPoint anchor, const std::optional<Animation>& animation)
{
    // The view itself when it is built, else a lazy stack's row not built yet.
    const QString segment = QStringLiteral("/#") + id;
    const Element* target = root.find([&](const Element& e) { return e.identity().endsWith(segment); });
    std::optional<QRectF> frame = target ? std::optional<QRectF>(target->frame()) : std::nullopt;
    if (!target) {
        for (const Element* stack :
            root.findAll([](const Element& e) { return e.node().kind().startsWith(QLatin1String("Lazy")); })) {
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

bool scrollIntoView(const Element& target)
{
    QRectF frame = target.frame();
    bool moved = false;
    for (const Element* e = target.parent(); e; e = e->parent()) {
        const auto scroll = scrollOffset(*e);
        if (!scroll) {
            continue;
        }
        const bool vertical = scroll->axis == Axis::vertical;
        const QRectF view = e->frame();
        const double start = vertical ? frame.top() - view.top() : frame.left() - view.left();
        const double end = vertical ? frame.bottom() - view.bottom() : frame.right() - view.right();
        // Back to its start when it begins before the view or is longer than it, else on to its end.
        const double distance = start < 0 || end > start ? start : std::max(0.0, end);
        const double offset = std::clamp(scroll->offset.get() + distance, 0.0, scroll->maximum);
        const double shift = offset - scroll->offset.get();
        if (std::abs(shift) > 1e-9) {
            scroll->offset.set(offset);
            moved = true;
        }
        // Where the target lies once this view has moved, for the scroll views around it.
        frame.translate(vertical ? QPointF(0, -shift) : QPointF(-shift, 0));
    }
    return moved;
}

View ScrollView(Axis axis, View content)
{
    // A component, so that the offset is state kept for the scroll view's identity.
    struct Scroller {
        Axis axis;
        View content;
        View body() const { return ScrollView(axis, content, state(0.0).binding()); }
    };
    return Scroller {axis, std::move(content)};
}

View ScrollView(Axis axis, View content, Binding<double> offset)
{
    return View(std::make_shared<const ScrollNode>(axis, std::move(content), std::move(offset)));
}

} // namespace viewkit
