#include "ViewKit/LazyStack.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/Element.h"

#include <QHash>
#include <QTimer>

namespace viewkit {

namespace {

// What a lazy stack knows of its rows between passes: the lengths measured so far (at one
// cross length), and their sum, so that the stack's length needs no walk over every row.
struct MeasuredRows {
    std::vector<double> lengths; // negative: not measured yet
    double cross = -1;
    double measuredSum = 0;
    int measuredCount = 0;
    double widest = 0;
    // Whether the rows around the visible ones are built: not in the stack's first layout.
    bool looksAhead = false;
    bool lookAheadAsked = false;

    void reset(int count, double crossLength)
    {
        lengths.assign(std::size_t(count), -1);
        cross = crossLength;
        measuredSum = 0;
        measuredCount = 0;
        widest = 0;
    }
    // Rows not measured yet are assumed as long as the measured ones are on average.
    double estimate(double fallback) const { return measuredCount > 0 ? measuredSum / measuredCount : fallback; }
    double length(int i, double fallback) const
    {
        return lengths[std::size_t(i)] >= 0 ? lengths[std::size_t(i)] : estimate(fallback);
    }
    // Records a row's length; answers whether it differs from what was assumed.
    bool measure(int i, double length, double fallback)
    {
        const double before = this->length(i, fallback);
        double& slot = lengths[std::size_t(i)];
        if (slot >= 0) {
            measuredSum -= slot;
        } else {
            ++measuredCount;
        }
        slot = length;
        measuredSum += length;
        return std::abs(before - length) > 0.01;
    }
};

double along(Axis axis, QSizeF s)
{
    return axis == Axis::vertical ? s.height() : s.width();
}
double across(Axis axis, QSizeF s)
{
    return axis == Axis::vertical ? s.width() : s.height();
}

// The part of the window the stack can be seen through: its scroll view's frame, else the root's.
QRectF viewport(const Element& self)
{
    const Element* last = &self;
    for (const Element* e = self.parent(); e; last = e, e = e->parent()) {
        if (e->node().kind() == QLatin1String("ScrollView")) {
            return e->frame();
        }
    }
    return last->frame();
}

class LazyStackNode final : public Node {
public:
    LazyStackNode(Axis axis, double spacing, double alignment, LazyRows rows)
        : axis_(axis)
        , spacing_(spacing)
        , alignment_(alignment)
        , rows_(std::move(rows))
    {
    }

    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const MeasuredRows& measured = rowsOf(self, p.along(cross()).value_or(-1), false);
        const double estimate = measured.estimate(rows_.estimatedLength);
        const double length = measured.measuredSum + (rows_.count - measured.measuredCount) * estimate
            + spacing_ * std::max(0, rows_.count - 1);
        const std::optional<double> offered = p.along(cross());
        const double crossLength = offered && !std::isinf(*offered) ? *offered : measured.widest;
        return axis_ == Axis::vertical ? QSizeF(crossLength, length) : QSizeF(length, crossLength);
    }

    void placeChildren(Element& self) const override
    {
        const QRectF f = self.frame();
        const double crossLength = across(axis_, f.size());
        MeasuredRows& measured = rowsOf(self, crossLength, true);
        // Rows from half a viewport before the visible part to half a viewport after it. A stack
        // placed for the first time builds the visible rows alone, and those around them in a
        // turn of the event loop of their own: a page's first frame costs what it shows.
        const QRectF seen = viewport(self);
        const double start = axis_ == Axis::vertical ? f.top() : f.left();
        const double seenStart = (axis_ == Axis::vertical ? seen.top() : seen.left()) - start;
        const double seenLength = along(axis_, seen.size());
        const double margin = measured.looksAhead ? seenLength / 2 : 0;
        const double from = seenStart - margin, to = seenStart + seenLength + margin;
        if (!std::exchange(measured.lookAheadAsked, true)) {
            QTimer::singleShot(0, [handle = self.handle()] {
                if (const auto stack = handle.lock()) {
                    (*stack)->nodeData<MeasuredRows>().looksAhead = true;
                    (*stack)->session().placementChanged(handle);
                }
            });
        }

        QHash<QString, Element*> built;
        for (const auto& child : self.children()) {
            built.insert(child->identity(), child.get());
        }
        QHash<const Element*, int> shown;
        bool lengthsChanged = false;
        double position = 0;
        for (int i = 0; i < rows_.count && (position <= to || rows_.keepsBuilt); ++i) {
            const double assumed = measured.length(i, rows_.estimatedLength);
            const bool near = position + assumed >= from && position <= to;
            const QString segment = near || rows_.keepsBuilt ? QLatin1Char('#') + rows_.id(i) : QString();
            Element* row = segment.isEmpty() ? nullptr : built.value(self.identity() + QLatin1Char('/') + segment);
            if (!near && !row) {
                position += assumed + spacing_;
                continue;
            }
            if (!row) {
                // A component of its own, so that a change one row read re-evaluates that row alone.
                const View content(makeComponentNode(typeid(LazyRows), [row = rows_.row, i] { return row(i); }));
                row = &self.addChild(content, self.environment(), segment, axis_);
            }
            const ProposedSize proposal = ProposedSize::make(axis_, std::nullopt, crossLength);
            const QSizeF size = row->sizeThatFits(proposal);
            lengthsChanged = measured.measure(i, along(axis_, size), rows_.estimatedLength) || lengthsChanged;
            measured.widest = std::max(measured.widest, across(axis_, size));
            const double offset = (crossLength - across(axis_, size)) * alignment_;
            const QPointF origin = axis_ == Axis::vertical ? QPointF(f.left() + offset, f.top() + position)
                                                           : QPointF(f.left() + position, f.top() + offset);
            row->place(QRectF(origin, size), proposal);
            shown.insert(row, i);
            position += along(axis_, size) + spacing_;
        }
        self.retainChildren([&](const Element& e) { return shown.contains(&e); });
        self.sortChildren([&](const Element& a, const Element& b) { return shown.value(&a) < shown.value(&b); });
        if (lengthsChanged) {
            // The stack's length was based on estimates; measure and place it again.
            self.invalidateLayout();
            self.session().requestRelayout();
        }
    }

    QString kind() const override
    {
        return axis_ == Axis::vertical ? QStringLiteral("LazyVStack") : QStringLiteral("LazyHStack");
    }
    bool placesByPosition() const override { return true; }

    // The row's frame in root coordinates, from measured and estimated lengths.
    std::optional<QRectF> rowFrame(const Element& self, const QString& id) const
    {
        const MeasuredRows& measured = rowsOf(self, -1, false);
        const QRectF f = self.frame();
        double position = 0;
        for (int i = 0; i < rows_.count; ++i) {
            const double length = measured.length(i, rows_.estimatedLength);
            if (rows_.id(i) == id) {
                return axis_ == Axis::vertical ? QRectF(f.left(), f.top() + position, f.width(), length)
                                               : QRectF(f.left() + position, f.top(), length, f.height());
            }
            position += length + spacing_;
        }
        return std::nullopt;
    }

private:
    Axis cross() const { return axis_ == Axis::vertical ? Axis::horizontal : Axis::vertical; }
    // The measured rows, started afresh when the row count or (when `placing`) the cross length changed.
    MeasuredRows& rowsOf(const Element& self, double crossLength, bool placing) const
    {
        MeasuredRows& measured = self.nodeData<MeasuredRows>();
        if (int(measured.lengths.size()) != rows_.count || (placing && std::abs(measured.cross - crossLength) > 0.01)) {
            measured.reset(rows_.count, crossLength);
        }
        return measured;
    }

    Axis axis_;
    double spacing_;
    double alignment_;
    LazyRows rows_;
};

} // namespace

View LazyVStack(double spacing, HorizontalAlignment alignment, LazyRows rows)
{
    return View(std::make_shared<const LazyStackNode>(Axis::vertical, spacing, fraction(alignment), std::move(rows)));
}

View LazyHStack(double spacing, VerticalAlignment alignment, LazyRows rows)
{
    return View(std::make_shared<const LazyStackNode>(Axis::horizontal, spacing, fraction(alignment), std::move(rows)));
}

std::optional<QRectF> lazyRowFrame(const Element& stack, const QString& id)
{
    const auto* node = dynamic_cast<const LazyStackNode*>(&stack.node());
    return node ? node->rowFrame(stack, id) : std::nullopt;
}

} // namespace viewkit
