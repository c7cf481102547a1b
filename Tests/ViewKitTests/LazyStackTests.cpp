// Lazy stacks in scroll views: only rows near the viewport exist, rows keep their identity and
// state while they stay near it (or for good, when the stack keeps what it built), and
// scrolling to a row works whether or not it is built.
#include "ViewKit/LazyStack.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/State.h"
#include "ViewKitTesting.h"

#include <QCoreApplication>
#include <map>

using namespace viewkit;

namespace {

constexpr int rowCount = 10000;
constexpr double rowHeight = 30;

struct LazyFixture {
    bool keepsBuilt = false;
    std::map<int, int> evaluations;
    std::map<int, State<int>> counters;
    Observable<double> offset {0};
    ViewHost host {[this] {
        LazyRows rows {rowCount, [](int i) { return QStringLiteral("row-%1").arg(i); },
            [this](int i) {
                ++evaluations[i];
                const auto taps = state(0);
                counters.insert_or_assign(i, taps);
                return Text(QStringLiteral("Row %1 · %2").arg(i).arg(taps()))
                    .frame(std::nullopt, rowHeight)
                    .accessibilityLabel(QStringLiteral("row %1").arg(i));
            },
            44, keepsBuilt};
        const Binding<double> binding([this] { return offset(); }, [this](double v) { offset = v; });
        return ScrollView(Axis::vertical, LazyVStack(0, HorizontalAlignment::leading, std::move(rows)), binding);
    }};

    explicit LazyFixture(bool keeps = false)
        : keepsBuilt(keeps)
    {
        layout();
    }
    void layout() { host.layout(QSizeF(300, 200)); }
    void update()
    {
        QCoreApplication::processEvents();
        layout();
    }
    std::vector<int> builtRows() const
    {
        std::vector<int> rows;
        for (int i = 0; i < rowCount; ++i) {
            if (host.root()->findAccessibilityLabel(QStringLiteral("row %1").arg(i))) {
                rows.push_back(i);
            }
        }
        return rows;
    }
    const Element& scrollView() const { return *host.root()->findKind(QStringLiteral("ScrollView")); }
};

} // namespace

TEST(LazyStack, BuildsOnlyTheRowsNearTheViewportAndSizesTheRest)
{
    LazyFixture f;
    // The first layout builds what shows: 200 points of viewport, seven rows.
    const auto shown = f.builtRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_LE(shown.size(), 8u);
    // The rows below follow in a turn of their own: the viewport and half of it again below,
    // about ten rows, not ten thousand.
    f.update();
    f.update();
    const auto built = f.builtRows();
    EXPECT_LE(built.size(), 12u);
    EXPECT_GE(built.size(), 10u);
    EXPECT_EQ(int(f.evaluations.size()), int(built.size()));
    // The rows not built take their place: the content is as tall as every row.
    EXPECT_NEAR(scrollOffset(f.scrollView())->maximum, rowCount * rowHeight - 200, 1);
}

TEST(LazyStack, ScrollsARowIntoViewAtItsAnchor)
{
    struct Case {
        const char* name;
        UnitPoint anchor;
        double expectedTop; // relative to the scroll view
    };
    const Case cases[] = {
        {"top", UnitPoint::top, 0},
        {"centre", UnitPoint::center, (200 - rowHeight) / 2},
        {"bottom", UnitPoint::bottom, 200 - rowHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LazyFixture f;
        ASSERT_TRUE(scrollTo(*f.host.root(), QStringLiteral("row-5000"), c.anchor));
        f.update();
        const Element* row = f.host.root()->findAccessibilityLabel(QStringLiteral("row 5000"));
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(row->frame().top() - f.scrollView().frame().top(), c.expectedTop, 0.5);
        EXPECT_EQ(f.host.root()->findAccessibilityLabel(QStringLiteral("row 0")), nullptr);
        // The viewport and half of it on either side: about fifteen rows.
        EXPECT_LE(f.builtRows().size(), 16u);
    }
    LazyFixture f;
    EXPECT_FALSE(scrollTo(*f.host.root(), QStringLiteral("no such row")));
}

TEST(LazyStack, RowsKeepTheirElementAndStateWhileScrolledAndEvaluateAlone)
{
    LazyFixture f;
    const Element* row3 = f.host.root()->findAccessibilityLabel(QStringLiteral("row 3"));
    const QRectF before = row3->frame();
    f.counters.at(3).set(2);
    f.update();
    EXPECT_EQ(f.evaluations.at(3), 2);
    EXPECT_EQ(f.evaluations.at(2), 1); // the neighbours are not evaluated again
    row3 = f.host.root()->findAccessibilityLabel(QStringLiteral("row 3"));
    ASSERT_NE(row3, nullptr);

    // Scrolling moves the rows without evaluating them again.
    f.offset = 45;
    f.update();
    EXPECT_EQ(f.host.root()->findAccessibilityLabel(QStringLiteral("row 3")), row3);
    EXPECT_NEAR(row3->frame().top(), before.top() - 45, 0.01);
    EXPECT_EQ(f.evaluations.at(3), 2);
    EXPECT_NE(f.host.root()->findText(QStringLiteral("Row 3 · 2")), nullptr);

    // The offset reads back through the scroll view, and a restored offset shows the same rows.
    EXPECT_DOUBLE_EQ(scrollOffset(f.scrollView())->offset.get(), 45);
    f.offset = 3000;
    f.update();
    EXPECT_EQ(f.host.root()->findAccessibilityLabel(QStringLiteral("row 3")), nullptr);
    f.offset = 45;
    f.update();
    ASSERT_NE(f.host.root()->findAccessibilityLabel(QStringLiteral("row 3")), nullptr);
    EXPECT_NEAR(f.host.root()->findAccessibilityLabel(QStringLiteral("row 3"))->frame().top(), before.top() - 45, 0.01);
}

TEST(LazyStack, RowsItKeepsStayBuiltWithTheirStateAndPlaceWhereverTheContentMoves)
{
    LazyFixture f(true);
    f.counters.at(3).set(2);
    f.update();

    f.offset = 3000;
    f.update();
    const Element* row3 = f.host.root()->findAccessibilityLabel(QStringLiteral("row 3"));
    ASSERT_NE(row3, nullptr) << "a row built once stays";
    EXPECT_NEAR(row3->frame().top() - f.scrollView().frame().top(), 3 * rowHeight - 3000, 0.01);
    EXPECT_NE(f.host.root()->findText(QStringLiteral("Row 3 · 2")), nullptr);
    EXPECT_NE(f.host.root()->findAccessibilityLabel(QStringLiteral("row 100")), nullptr);
    // Only rows that came near the viewport were built, each once.
    EXPECT_EQ(f.host.root()->findAccessibilityLabel(QStringLiteral("row 50")), nullptr);
    EXPECT_EQ(f.host.root()->findAccessibilityLabel(QStringLiteral("row 200")), nullptr);
    EXPECT_EQ(f.evaluations.at(0), 1);
    EXPECT_EQ(f.evaluations.at(3), 2);

    // Back at the start, what was built is where it was.
    f.offset = 0;
    f.update();
    EXPECT_NEAR(
        f.host.root()->findAccessibilityLabel(QStringLiteral("row 3"))->frame().top() - f.scrollView().frame().top(),
        3 * rowHeight, 0.01);
    EXPECT_EQ(f.evaluations.at(3), 2);
}
