#include "ViewKit/Children.h"
#include "ViewKit/Element.h"

#include <algorithm>
#include <numeric>

namespace viewkit {

namespace {

Axis crossOf(Axis a)
{
    return a == Axis::horizontal ? Axis::vertical : Axis::horizontal;
}
double along(QSizeF s, Axis a)
{
    return a == Axis::horizontal ? s.width() : s.height();
}
QSizeF sizeOf(Axis a, double main, double cross)
{
    return a == Axis::horizontal ? QSizeF(main, cross) : QSizeF(cross, main);
}

// Lays children out in a row or column. Children of higher layout priority are served
// first, leaving the others only their minimum lengths. Within a priority, each child is
// offered an equal share of what is left, the least flexible first, so that rigid children
// take what they need and flexible ones share the rest; spacers come last and take what
// the others leave.
class StackNode final : public Node {
public:
    StackNode(Axis axis, double spacing, HorizontalAlignment h, VerticalAlignment v, ViewList children)
        : axis_(axis)
        , spacing_(spacing)
        , horizontal_(h)
        , vertical_(v)
        , children_(std::move(children))
    {
    }

    void build(Element& self) const override
    {
        for (const auto& [view, segment] : flattenChildren(children_)) {
            self.addChild(view, self.environment(), segment, axis_);
        }
    }

    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const Layout layout = arrange(self, p);
        return sizeOf(axis_, layout.mainLength, layout.crossLength);
    }

    void placeChildren(Element& self) const override
    {
        const Layout layout = arrange(self, self.proposal());
        const QRectF f = self.frame();
        double main = axis_ == Axis::horizontal ? f.x() : f.y();
        const double crossSpace = along(f.size(), crossOf(axis_));
        for (std::size_t i = 0; i < layout.sizes.size(); ++i) {
            const QSizeF s = layout.sizes[i];
            double crossOffset = layout.crossOffsets.empty() ? (crossSpace - along(s, crossOf(axis_))) * crossFraction()
                                                             : layout.crossOffsets[i];
            const QPointF origin
                = axis_ == Axis::horizontal ? QPointF(main, f.y() + crossOffset) : QPointF(f.x() + crossOffset, main);
            self.child(i).place(QRectF(origin, s), layout.proposals[i]);
            main += along(s, axis_) + spacing_;
        }
    }

    std::optional<double> firstBaseline(Element& self, QSizeF size) const override
    {
        if (self.children().empty()) {
            return std::nullopt;
        }
        const Layout layout = arrange(self, {size.width(), size.height()});
        if (axis_ == Axis::vertical) {
            // The first child's baseline, at its horizontal position.
            if (auto b = self.child(0).firstBaseline(layout.sizes[0])) {
                return b;
            }
            return std::nullopt;
        }
        std::optional<double> best;
        for (std::size_t i = 0; i < layout.sizes.size(); ++i) {
            if (auto b = self.child(i).firstBaseline(layout.sizes[i])) {
                const double offset = layout.crossOffsets.empty()
                    ? (layout.crossLength - layout.sizes[i].height()) * crossFraction()
                    : layout.crossOffsets[i];
                best = std::max(best.value_or(0), *b + offset);
            }
        }
        return best;
    }

    QString kind() const override
    {
        return axis_ == Axis::horizontal ? QStringLiteral("HStack") : QStringLiteral("VStack");
    }
    bool drawsOnlyChildren() const override { return true; }

private:
    struct Layout {
        std::vector<QSizeF> sizes;
        std::vector<ProposedSize> proposals;
        std::vector<double> crossOffsets; // only for baseline alignment
        double mainLength = 0;
        double crossLength = 0;
    };

    double crossFraction() const { return axis_ == Axis::horizontal ? fraction(vertical_) : fraction(horizontal_); }

    Layout arrange(Element& self, const ProposedSize& p) const
    {
        const auto& kids = self.children();
        const std::size_t n = kids.size();
        Layout layout;
        layout.sizes.resize(n);
        layout.proposals.resize(n);
        if (n == 0) {
            return layout;
        }
        const std::optional<double> main = p.along(axis_);
        const std::optional<double> cross = p.along(crossOf(axis_));
        const double spacing = spacing_ * double(n - 1);
        const auto measure = [&](std::size_t i, std::optional<double> m) {
            layout.proposals[i] = ProposedSize::make(axis_, m, cross);
            layout.sizes[i] = kids[i]->sizeThatFits(layout.proposals[i]);
        };

        if (!main || std::isinf(*main)) {
            for (std::size_t i = 0; i < n; ++i) {
                measure(i, main);
            }
        } else {
            std::vector<double> minimum(n), flexibility(n);
            std::vector<bool> spacer(n);
            for (std::size_t i = 0; i < n; ++i) {
                minimum[i] = along(kids[i]->sizeThatFits(ProposedSize::make(axis_, 0.0, cross)), axis_);
                flexibility[i]
                    = along(kids[i]->sizeThatFits(ProposedSize::make(axis_, infinity, cross)), axis_) - minimum[i];
                spacer[i] = kids[i]->node().isSpacer();
            }
            // Higher priority first; within a priority, spacers last and the others by
            // increasing flexibility.
            std::vector<std::size_t> order(n);
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                const double pa = kids[a]->layoutPriority(), pb = kids[b]->layoutPriority();
                if (pa != pb) {
                    return pa > pb;
                }
                if (spacer[a] != spacer[b]) {
                    return bool(spacer[b]);
                }
                return flexibility[a] < flexibility[b];
            });
            double remaining = *main - spacing;
            std::size_t start = 0;
            while (start < n) {
                const double priority = kids[order[start]]->layoutPriority();
                std::size_t end = start;
                while (end < n && kids[order[end]]->layoutPriority() == priority) {
                    ++end;
                }
                // Lower priorities keep their minimum lengths, and so do this group's spacers
                // while the other children are served: a spacer takes only what they leave,
                // so a text beside it keeps its ideal length whenever the row has room for it.
                double reserved = 0;
                for (std::size_t k = start; k < n; ++k) {
                    if (k >= end || spacer[order[k]]) {
                        reserved += minimum[order[k]];
                    }
                }
                for (std::size_t k = start; k < end; ++k) {
                    const std::size_t i = order[k];
                    std::size_t sharing = 0;
                    for (std::size_t j = k; j < end; ++j) {
                        sharing += spacer[order[j]] == spacer[i] ? 1 : 0;
                    }
                    if (spacer[i]) {
                        reserved -= minimum[i];
                    }
                    measure(i, std::max(0.0, (remaining - reserved) / double(sharing)));
                    remaining -= along(layout.sizes[i], axis_);
                }
                start = end;
            }
        }

        for (const QSizeF& s : layout.sizes) {
            layout.mainLength += along(s, axis_);
            layout.crossLength = std::max(layout.crossLength, along(s, crossOf(axis_)));
        }
        layout.mainLength += spacing;

        if (axis_ == Axis::horizontal && vertical_ == VerticalAlignment::firstTextBaseline) {
            std::vector<double> baselines(n);
            double top = 0;
            for (std::size_t i = 0; i < n; ++i) {
                baselines[i] = kids[i]->firstBaseline(layout.sizes[i]).value_or(layout.sizes[i].height());
                top = std::max(top, baselines[i]);
            }
            layout.crossLength = 0;
            for (std::size_t i = 0; i < n; ++i) {
                layout.crossOffsets.push_back(top - baselines[i]);
                layout.crossLength = std::max(layout.crossLength, top - baselines[i] + layout.sizes[i].height());
            }
        }
        return layout;
    }

    Axis axis_;
    double spacing_;
    HorizontalAlignment horizontal_;
    VerticalAlignment vertical_;
    ViewList children_;
};

// Overlays its children, each aligned within the union of their sizes.
class ZStackNode final : public Node {
public:
    ZStackNode(Alignment alignment, ViewList children)
        : alignment_(alignment)
        , children_(std::move(children))
    {
    }

    void build(Element& self) const override
    {
        for (const auto& [view, segment] : flattenChildren(children_)) {
            self.addChild(view, self.environment(), segment);
        }
    }
    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        QSizeF size(0, 0);
        for (const auto& child : self.children()) {
            size = size.expandedTo(child->sizeThatFits(p));
        }
        return size;
    }
    void placeChildren(Element& self) const override
    {
        const QRectF f = self.frame();
        for (const auto& child : self.children()) {
            const QSizeF s = child->sizeThatFits(self.proposal());
            const QPointF origin(f.x() + (f.width() - s.width()) * fraction(alignment_.horizontal),
                f.y() + (f.height() - s.height()) * fraction(alignment_.vertical));
            child->place(QRectF(origin, s), self.proposal());
        }
    }
    QString kind() const override { return QStringLiteral("ZStack"); }
    bool drawsOnlyChildren() const override { return true; }

private:
    Alignment alignment_;
    ViewList children_;
};

} // namespace

View VStack(double spacing, HorizontalAlignment alignment, ViewList children)
{
    return View(std::make_shared<const StackNode>(
        Axis::vertical, spacing, alignment, VerticalAlignment::center, std::move(children)));
}

View HStack(double spacing, VerticalAlignment alignment, ViewList children)
{
    return View(std::make_shared<const StackNode>(
        Axis::horizontal, spacing, HorizontalAlignment::center, alignment, std::move(children)));
}

View ZStack(Alignment alignment, ViewList children)
{
    return View(std::make_shared<const ZStackNode>(alignment, std::move(children)));
}

} // namespace viewkit
