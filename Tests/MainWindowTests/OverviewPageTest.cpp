// The overview page through its texts and layout: the day as it loads, breaks, splits, the week.
#include "DashboardFixture.h"
#include "MainWindowTesting.h"

#include "Ostrel/Features/Overview/DashboardData.h"
#include "Ostrel/Features/Overview/OverviewPage.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"

#include <algorithm>

using namespace ostrel;
using namespace viewkit;
using namespace modeltest;
using namespace mainwindowtest;

namespace {

class OverviewPageTest : public DashboardTest {
protected:
    OverviewPageTest()
    {
        model->openNotch = [this](NotchTab tab) { opened.append(tab); };
    }
    // Tall enough to show the whole page without scrolling.
    std::unique_ptr<Shown> show()
    {
        AppModel* m = model.get();
        return std::make_unique<Shown>([m] { return themed(View(OverviewPage {m})); }, QSize(860, 1300));
    }
    // The page drawn from a snapshot given by hand.
    Rendering draw(const DashboardData& data, bool week = false)
    {
        return render(themed(OverviewPage {model.get()}.content(data, Binding<bool>::constant(week))),
            RenderOptions {QSizeF(860, 0)});
    }
    // Filled shapes between two texts, left to right.
    static std::vector<QRectF> fillsBetween(const Element& root, const QString& above, const QString& below)
    {
        const double top = root.findText(above)->frame().bottom();
        const double bottom = root.findText(below)->frame().top();
        std::vector<QRectF> frames;
        for (const Element* e : root.findAll([](const Element& e) { return e.info.fill.has_value(); })) {
            if (e->frame().top() > top && e->frame().bottom() < bottom && e->frame().height() <= 80)
                frames.push_back(e->frame());
        }
        std::sort(frames.begin(), frames.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        return frames;
    }

    QList<NotchTab> opened;
};

TEST_F(OverviewPageTest, ShowsTheDayAsSoonAsItIsShownAndItsButtonsAct)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    const auto shown = show();
    const double active = model->tracker.untracked().current()->activeSeconds;
    ASSERT_TRUE(shown->showsSoon(
        QStringLiteral("Working \u00b7 ") + compactDuration(active) + QStringLiteral(" since your last break")));
    EXPECT_TRUE(shown->find(QStringLiteral("Good morning"))) << "the greeting without its full stop";
    EXPECT_TRUE(shown->find(compactDuration(model->dayStats.untracked().totalActiveSeconds)));
    EXPECT_TRUE(shown->find(QStringLiteral("keep it under 1h 30m")));
    EXPECT_TRUE(shown->find(QStringLiteral("none yet")));
    EXPECT_FALSE(shown->find(QStringLiteral("not started")));
    EXPECT_TRUE(shown->find(QStringLiteral("Text Editor"))) << "today's split";
    EXPECT_FALSE(shown->find(QStringLiteral("BROWSER")));

    // The segmented control shows the week from the same snapshot.
    shown->driver.tap(*shown->find(QStringLiteral("7 days")));
    EXPECT_TRUE(shown->find(QStringLiteral("BROWSER")));
    EXPECT_TRUE(shown->find(QStringLiteral("2h")));

    shown->driver.tap(*shown->find(QStringLiteral("Open the notch")));
    shown->driver.tap(*shown->find(QStringLiteral("Shelf")));
    shown->driver.tap(*shown->find(QStringLiteral("Notifications")));
    EXPECT_EQ(opened, (QList<NotchTab> {NotchTab::rewind, NotchTab::shelf, NotchTab::notifications}));

    shownPeeks();
    shown->driver.tap(*shown->find(QStringLiteral("Take a break")));
    const QList<Peek> peeks = shownPeeks();
    ASSERT_FALSE(peeks.isEmpty());
    EXPECT_TRUE(peeks.last().is<Peek::BreakStarted>());
}

TEST_F(OverviewPageTest, OnABreakTheHeroHasNoButtonAndTheTileSaysAway)
{
    model->start();
    work(10 * 60);
    leave(15 * 60);
    const auto shown = show();
    ASSERT_TRUE(shown->showsSoon(QStringLiteral("On a break \u00b7 ") + compactDuration(model->idleSeconds.untracked())
        + QStringLiteral(", not counted")));
    EXPECT_TRUE(shown->find(QStringLiteral("Away")));
    EXPECT_TRUE(shown->find(QStringLiteral("not counted")));
    EXPECT_FALSE(shown->find(QStringLiteral("Take a break")));
}

TEST_F(OverviewPageTest, TheSplitListsTheFiveLargestWithBarsInProportion)
{
    DashboardData data;
    for (const auto& [name, seconds] : std::vector<std::pair<QString, double>> {{QStringLiteral("One"), 4000},
             {QStringLiteral("Two"), 2000}, {QStringLiteral("Three"), 1000}, {QStringLiteral("Four"), 10},
             {QStringLiteral("Five"), 5}, {QStringLiteral("Six"), 1}})
        data.splitToday.append(AppSlice {name.toLower(), name, std::nullopt, seconds});
    const Rendering page = draw(data);
    for (const char* name : {"One", "Two", "Three", "Four", "Five"})
        EXPECT_TRUE(page.root().findText(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(page.root().findText(QStringLiteral("Six")));

    const std::vector<QRectF> all
        = fillsBetween(page.root(), QStringLiteral("Where your time went"), QStringLiteral("This week"));
    std::vector<QRectF> bars;
    std::copy_if(all.begin(), all.end(), std::back_inserter(bars),
        [](const QRectF& r) { return qFuzzyCompare(r.height(), 6.0); });
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    ASSERT_EQ(bars.size(), 5u);
    const double area = bars[0].width();
    EXPECT_GT(area, 200);
    EXPECT_NEAR(bars[1].width(), area / 2, 0.5);
    EXPECT_NEAR(bars[2].width(), area / 4, 0.5);
    EXPECT_EQ(bars[3].width(), 4) << "never under 4 wide";
    EXPECT_EQ(bars[4].width(), 4);

    EXPECT_TRUE(draw(DashboardData()).root().findText(QStringLiteral("Nothing yet")));
}

TEST_F(OverviewPageTest, TheWeekScalesItsBarsToTheLargestDayAndAtLeastAnHour)
{
    DashboardData data;
    data.today = day(0);
    for (int i = 0; i < 7; ++i)
        data.weekDays.append(day(i - 6));
    data.weekTotals = {30, 60, 61, 3600, 7200, 0, 1800};
    const Rendering page = draw(data);
    const std::vector<QRectF> bars
        = fillsBetween(page.root(), QStringLiteral("This week"), QStringLiteral("Captured today"));
    ASSERT_EQ(bars.size(), 7u);
    std::vector<double> heights;
    for (const QRectF& bar : bars)
        heights.push_back(bar.height());
    EXPECT_EQ(heights, (std::vector<double> {4, 4, 4, 40, 80, 4, 20}));
    for (const char* label : {"1m", "1h", "2h", "30m"})
        EXPECT_TRUE(page.root().findText(QString::fromLatin1(label))) << label;
    EXPECT_EQ(page.root().findAll([](const Element& e) { return e.info.text == QStringLiteral("\u2013"); }).size(), 3u);
    // Today (the last column) is drawn in the accent.
    EXPECT_EQ(page.root().find([&](const Element& e) { return e.frame() == bars.back() && e.info.fill; })->fillColor(),
        palette(AppTheme::graphite, AccentColor::ember).accent.resolve(ColorScheme::dark));

    // A day of one hour in a week of no more fills 80.
    data.weekTotals = {0, 0, 0, 0, 0, 0, 3600};
    EXPECT_EQ(
        fillsBetween(draw(data).root(), QStringLiteral("This week"), QStringLiteral("Captured today")).back().height(),
        80);
    // Before the first load there are no columns.
    EXPECT_TRUE(
        fillsBetween(draw(DashboardData()).root(), QStringLiteral("This week"), QStringLiteral("Captured today"))
            .empty());
}

struct CapturedCase {
    const char* name;
    qsizetype screenshots;
    std::vector<std::optional<QString>> copies; // newest last
    qint64 notifications;
    QStringList shown;
    QStringList absent;
};

void PrintTo(const CapturedCase& c, std::ostream* os)
{
    *os << c.name;
}

class CapturedTodayTest : public OverviewPageTest, public testing::WithParamInterface<CapturedCase> { };

TEST_P(CapturedTodayTest, CountsAndTheNewestCopy)
{
    const CapturedCase& c = GetParam();
    DashboardData data;
    for (qsizetype i = 0; i < c.screenshots; ++i) {
        ShelfItem shot;
        shot.id = QString::number(i);
        shot.kind = ShelfKind::screenshot;
        shot.filePath = home.filePath(QStringLiteral("missing.png"));
        shot.createdAt = at(8, 0);
        data.screenshots.append(shot);
    }
    data.screenshotsToday = c.screenshots;
    int minute = 0;
    for (const std::optional<QString>& text : c.copies) {
        ClipboardItem copy;
        copy.id = QString::number(minute);
        copy.kind = text ? ClipboardKind::text : ClipboardKind::image;
        copy.text = text;
        copy.createdAt = at(8, minute++);
        data.copies.prepend(copy);
    }
    data.notifications = c.notifications;
    const Rendering page = draw(data);
    for (const QString& text : c.shown)
        EXPECT_TRUE(page.root().findText(text)) << text.toStdString();
    for (const QString& text : c.absent)
        EXPECT_FALSE(page.root().findText(text)) << text.toStdString();
    const auto thumbnails = page.root().findAll([](const Element& e) { return bool(e.info->interaction.dragSource); });
    EXPECT_EQ(qsizetype(thumbnails.size()), std::min<qsizetype>(c.screenshots, 3));
}

INSTANTIATE_TEST_SUITE_P(Cases, CapturedTodayTest,
    testing::Values(CapturedCase {"Nothing", 0, {}, 0, {"0 screenshots", "0 copies", "0 notifications"}, {"Last: "}},
        CapturedCase {"OneOfEach", 1, {QStringLiteral("hello")}, 1,
            {"1 screenshot", "1 copy", "Last: hello", "1 notification"}, {}},
        CapturedCase {"NewestOnOneLine", 4, {QStringLiteral("old"), QStringLiteral("two\nlines")}, 2,
            {"4 screenshots", "2 copies", "Last: two lines", "2 notifications"}, {"Last: old"}},
        CapturedCase {"AnImage", 0, {QStringLiteral("text"), std::nullopt}, 0, {"Last: an image"}, {}}),
    [](const testing::TestParamInfo<CapturedCase>& info) { return info.param.name; });

} // namespace
