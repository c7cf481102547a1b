// The custom layout protocol, scroll views, preferences and coordinate spaces.
#include "ViewKit/Layout.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/State.h"
#include "ViewKitTesting.h"

#include <QCoreApplication>

using namespace viewkit;
using namespace viewkit::test;

namespace {

// Children left to right at their ideal size, wrapping to a new row when the width runs out.
struct FlowLayout : LayoutBase<FlowLayout> {
    double spacing = 0;
    explicit FlowLayout(double spacing)
        : spacing(spacing)
    {
    }

    struct Placement {
        std::vector<QPointF> origins;
        QSizeF size;
    };
    Placement arrange(double width, std::span<const LayoutSubview> subviews) const
    {
        Placement out;
        double x = 0, y = 0, rowHeight = 0, widest = 0;
        for (const auto& subview : subviews) {
            const QSizeF s = subview.sizeThatFits({});
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += rowHeight + spacing;
                rowHeight = 0;
            }
            out.origins.emplace_back(x, y);
            x += s.width() + spacing;
            widest = std::max(widest, x - spacing);
            rowHeight = std::max(rowHeight, s.height());
        }
        out.size = QSizeF(widest, y + rowHeight);
        return out;
    }
    QSizeF sizeThatFits(const ProposedSize& p, std::span<const LayoutSubview> subviews) const override
    {
        return arrange(p.width.value_or(infinity), subviews).size;
    }
    void placeSubviews(
        const QRectF& bounds, const ProposedSize&, std::span<const LayoutSubview> subviews) const override
    {
        const Placement placement = arrange(bounds.width(), subviews);
        for (std::size_t i = 0; i < subviews.size(); ++i) {
            subviews[i].place(bounds.topLeft() + placement.origins[i], UnitPoint::topLeading, {});
        }
    }
};

// Stacks children bottom to top, ordered by a per-child rank.
struct Rank {
    using Value = int;
    static int defaultValue() { return 0; }
};
struct RankedColumn : LayoutBase<RankedColumn> {
    QSizeF sizeThatFits(const ProposedSize&, std::span<const LayoutSubview> subviews) const override
    {
        QSizeF size(0, 0);
        for (const auto& s : subviews) {
            const QSizeF child = s.sizeThatFits({});
            size = QSizeF(std::max(size.width(), child.width()), size.height() + child.height());
        }
        return size;
    }
    void placeSubviews(
        const QRectF& bounds, const ProposedSize&, std::span<const LayoutSubview> subviews) const override
    {
        std::vector<const LayoutSubview*> order;
        for (const auto& s : subviews) {
            order.push_back(&s);
        }
        std::stable_sort(order.begin(), order.end(),
            [](const LayoutSubview* a, const LayoutSubview* b) { return a->value<Rank>() < b->value<Rank>(); });
        double y = bounds.top();
        for (const auto* s : order) {
            s->place(QPointF(bounds.left(), y), UnitPoint::topLeading, {});
            y += s->sizeThatFits({}).height();
        }
    }
};

struct MaxWidth {
    using Value = double;
    static double defaultValue() { return 0; }
    static void reduce(double& combined, double next) { combined = std::max(combined, next); }
};

} // namespace

TEST(CustomLayout, AFlowLayoutWrapsChildrenIntoRows)
{
    const auto host = laidOut(FlowLayout(4)({box("a", 40, 10), box("b", 40, 10), box("c", 40, 20), box("d", 100, 10)})
                                  .frame(100, std::nullopt, Alignment::topLeading),
        100, 200);
    // Three rows, 48 tall, centred in the 200-point area.
    EXPECT_EQ(frameOf(*host, "a").topLeft(), QPointF(0, 76));
    EXPECT_EQ(frameOf(*host, "b").topLeft(), QPointF(44, 76));
    EXPECT_EQ(frameOf(*host, "c").topLeft(), QPointF(0, 90));
    EXPECT_EQ(frameOf(*host, "d").topLeft(), QPointF(0, 114));
    EXPECT_EQ(host->root()->findKind("Layout")->frame().size(), QSizeF(100, 48));
}

TEST(CustomLayout, PerChildLayoutValuesReachTheLayout)
{
    const auto host
        = laidOut(RankedColumn()({box("last", 10, 10).layoutValue<Rank>(2), box("first", 10, 10).layoutValue<Rank>(0),
                      box("middle", 10, 10).padding(1).layoutValue<Rank>(1)}),
            100, 100);
    EXPECT_LT(frameOf(*host, "first").y(), frameOf(*host, "middle").y());
    EXPECT_LT(frameOf(*host, "middle").y(), frameOf(*host, "last").y());
}

TEST(ScrollViews, ContentKeepsItsIdealLengthAndMovesByTheClampedOffset)
{
    ViewHost host([] {
        ViewList rows;
        for (int i = 0; i < 10; ++i) {
            rows.push_back(box(QStringLiteral("row%1").arg(i), 50, 20));
        }
        return View(ScrollView(VStack(0, std::move(rows))).frame(60, 50));
    });
    host.layout(QSizeF(60, 50));
    const Element* scroll = host.root()->findKind("ScrollView");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->frame().size(), QSizeF(60, 50));
    auto offset = scrollOffset(*scroll);
    ASSERT_TRUE(offset);
    EXPECT_DOUBLE_EQ(offset->maximum, 150);
    EXPECT_EQ(frameOf(host, "row0").y(), 0);

    offset->offset.set(40);
    QCoreApplication::processEvents();
    host.layout(QSizeF(60, 50));
    EXPECT_EQ(frameOf(host, "row2").y(), 0);

    scrollOffset(*host.root()->findKind("ScrollView"))->offset.set(1000); // past the end: clamped
    QCoreApplication::processEvents();
    host.layout(QSizeF(60, 50));
    EXPECT_EQ(frameOf(host, "row9").bottom(), 50);
}

TEST(Preferences, ChildrenCombineTheirValuesAndTheHandlerRunsOnlyOnChange)
{
    Observable<double> wide {30};
    std::vector<double> reported;
    ViewHost host([&] {
        return View(VStack(0,
            {box("a", 10, 10).preference<MaxWidth>(wide()), box("b", 10, 10).preference<MaxWidth>(20),
                EmptyView().preference<MaxWidth>(5)})
                        .onPreferenceChange<MaxWidth>([&](double v) { reported.push_back(v); }));
    });
    host.layout(QSizeF(100, 100));
    EXPECT_EQ(reported, std::vector<double> {30});
    wide = 10;
    QCoreApplication::processEvents();
    host.layout(QSizeF(100, 100));
    EXPECT_EQ(reported, (std::vector<double> {30, 20}));
    host.layout(QSizeF(120, 100)); // a new layout with the same value reports nothing
    EXPECT_EQ(reported, (std::vector<double> {30, 20}));
}

TEST(CoordinateSpaces, FramesAreReadRelativeToTheNamedAncestor)
{
    QRectF seen;
    const auto host = laidOut(VStack(0,
                                  {box("top", 10, 30),
                                      HStack(0, {box("left", 25, 10), GeometryReader([&](const GeometryProxy& proxy) {
                                                     seen = proxy.frame(QStringLiteral("card"));
                                                     return EmptyView();
                                                 }).frame(20, 10)})
                                          .coordinateSpace(QStringLiteral("card"))}),
        100, 100);
    EXPECT_EQ(seen, QRectF(25, 0, 20, 10));
    EXPECT_EQ(host->root()->findAccessibilityLabel("left")->frameIn(QStringLiteral("card")), QRectF(0, 0, 25, 10));
}
