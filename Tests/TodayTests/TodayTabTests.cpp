// The Today tab on the real model and a real database: a simulated day drawn through the view's
// queries, the pointer over its strips, past days and the countdown control.
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/Features/Today/TodayTab.h"
#include "Ostrel/Features/Today/TodayText.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Tracking/ActivityStore.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "Support/EventLoop.h"
#include "ViewKit/ViewHost.h"

#include "ModelFixture.h"

#include <QCoreApplication>
#include <QDir>

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;
using viewkit::Element;

namespace {

class TodayTabTest : public ModelTest {
protected:
    TodayTabTest()
    {
        build();
        model->updateSettings([](AppSettings& s) { s.breakAfterMinutes = 120; });
    }

    void show(QSize size = QSize(780, 330))
    {
        view = std::make_unique<viewkit::HostingView>([this] { return viewkit::View(TodayTab {*model}); });
        frames = std::make_shared<viewkit::ManualFrameClock>(clock.now());
        view->host().setFrameClock(frames);
        view->resize(size);
        view->show();
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
    }
    void settle()
    {
        QCoreApplication::processEvents();
        view->layoutNow();
    }
    const Element* find(const QString& text) { return driver->find(text); }
    bool shows(const QString& text) { return find(text) != nullptr; }
    bool showsSymbol(const QString& symbol)
    {
        return driver->root().find([&](const Element& e) { return e.info.symbol == symbol; }) != nullptr;
    }
    QString time(int hour, int minute, int dayOffset = 0)
    {
        return DateText::shortTime(at(hour, minute, 0, dayOffset), clock.calendar());
    }
    QString range(int hour, int minute, int toHour, int toMinute)
    {
        return TodayText::range(at(hour, minute), at(toHour, toMinute), clock.calendar());
    }

    // 09:00 to 10:00: the editor for 30 minutes, the browser for 20, the editor again for 10.
    void busyMorning()
    {
        bringToFront(editor);
        model->start();
        work(30 * 60);
        bringToFront(browser);
        work(20 * 60);
        bringToFront(editor);
        work(10 * 60);
        ASSERT_TRUE(waitFor(model->loadTimeline()));
    }

    // The centre of dot (column, row) of the day strip, found from the hour labels under it.
    QPointF dayDot(int column, int row)
    {
        const Element* midnight = find(u"12a"_s);
        const Element* three = find(u"3a"_s);
        EXPECT_TRUE(midnight && three);
        const QRectF label = midnight->frame();
        // Six columns from one label to the next.
        const double pitch = (three->frame().left() - label.left()) / 6;
        const double w = pitch - TodayTab::gap;
        const double gridTop = label.top() - 4 - (6 * 7 + 5 * TodayTab::gap);
        return {label.left() + column * pitch + w / 2, gridTop + row * (7 + TodayTab::gap) + 3.5};
    }
    QPointF weekDot(int column, int row)
    {
        const Element* grid = driver->root().find(
            [](const Element& e) { return e.info->help == u"Click a day to see it in detail"_s; });
        EXPECT_NE(grid, nullptr);
        const QRectF frame = grid->frame();
        const double w = (frame.width() - 23 * TodayTab::gap) / 24;
        return {frame.left() + column * (w + TodayTab::gap) + w / 2, frame.top() + row * (6 + TodayTab::gap) + 3};
    }

    // An hour of work stored for a past day, 40 minutes of it in the editor.
    void storeWork(int dayOffset)
    {
        ActivityStore store(*db);
        const WorkTracker::Session session {
            u"PAST%1"_s.arg(dayOffset), day(dayOffset).key(), at(10, 0, 0, dayOffset), at(11, 0, 0, dayOffset), 3600};
        store.save(session);
        store.end(session, at(11, 0, 0, dayOffset), WorkTracker::EndReason::away);
        const AppInterval interval = store.openInterval(
            u"org.gnome.TextEditor"_s, u"Text Editor"_s, std::nullopt, day(dayOffset), at(10, 0, 0, dayOffset));
        store.extendInterval(interval.id, at(10, 40, 0, dayOffset));
    }

    std::unique_ptr<viewkit::HostingView> view;
    std::shared_ptr<viewkit::ManualFrameClock> frames;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

} // namespace

TEST_F(TodayTabTest, AQuietMorningReadsAwayWithEmptyFigures)
{
    platform.idleTime.seconds = 3600;
    model->start();
    leave(5 * 60);
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    show();
    ASSERT_FALSE(model->tracker.untracked().current());
    for (const QString& text : {u"Today"_s, u"Not started yet"_s, u"Away"_s, u"for 1h 5m, not counted"_s, u"Worked"_s,
             u"today"_s, u"none yet"_s, u"best stretch"_s, u"Last 1.5h"_s, u"No activity recorded"_s,
             u"Hover the dots below for any moment"_s})
        EXPECT_TRUE(shows(text)) << text.toStdString();
    EXPECT_TRUE(showsSymbol(u"figure.walk"_s));
    EXPECT_FALSE(showsSymbol(u"laptopcomputer"_s) && shows(u"since your last break"_s));
    const auto zeros = driver->root().findAll([](const Element& e) { return e.info.text == u"0s"_s; });
    EXPECT_EQ(zeros.size(), 2u) << "worked and longest";
    EXPECT_TRUE(shows(u"0"_s));
    EXPECT_NE(
        driver->root().find([](const Element& e) { return e.info->help == u"Progress toward a suggested break"_s; }),
        nullptr);
    // The presets of the countdown, and no other notice above the card.
    for (const QString& preset : {u"5m"_s, u"15m"_s, u"25m"_s, u"45m"_s})
        EXPECT_TRUE(shows(preset)) << preset.toStdString();
    EXPECT_FALSE(shows(u"Taking a break"_s));
}

TEST_F(TodayTabTest, ABusyMorningShowsTheSessionTheFiguresAndTheWindowsApps)
{
    busyMorning();
    show();
    const auto current = model->tracker.untracked().current();
    ASSERT_TRUE(current);
    EXPECT_TRUE(showsSymbol(u"laptopcomputer"_s));
    EXPECT_TRUE(shows(u"Started "_s + time(9, 0)));
    EXPECT_TRUE(shows(compactDuration(current->activeSeconds)));
    EXPECT_TRUE(shows(u"since your last break"_s));
    EXPECT_TRUE(shows(u"since "_s + time(9, 0)));
    EXPECT_TRUE(shows(u"Last 1.5h"_s));
    EXPECT_TRUE(shows(u"1h active"_s));
    EXPECT_TRUE(shows(u"Text Editor"_s) && shows(u"Firefox"_s));
    EXPECT_TRUE(shows(u"40m"_s) && shows(u"20m"_s));
    const Element* selected = driver->root().find([](const Element& e) { return e.info->accessibilitySelected; });
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected->find([](const Element& e) { return e.info.text == u"1.5h"_s; }), nullptr);

    // The last half hour: 20 minutes of the browser, then 10 of the editor.
    driver->tap(*find(u"30m"_s));
    settle();
    EXPECT_TRUE(shows(u"Last 30m"_s));
    EXPECT_TRUE(shows(u"30m active"_s));
    EXPECT_TRUE(shows(u"10m"_s) && shows(u"20m"_s));
    EXPECT_FALSE(shows(u"40m"_s));
}

TEST_F(TodayTabTest, TheMeterFillsTowardTheBreakEvenWithNoBreakLength)
{
    busyMorning();
    const double active = model->tracker.untracked().current()->activeSeconds;
    // The meter is given the plain share of the suggested stretch; with no length set, of one second.
    for (const qint64 breakAfter : {qint64(120), qint64(30), qint64(0)}) {
        SCOPED_TRACE(breakAfter);
        model->updateSettings([&](AppSettings& s) { s.breakAfterMinutes = breakAfter; });
        show();
        const Element* meter
            = driver->root().find([](const Element& e) { return e.info->accessibilityValue.endsWith(u" percent"_s); });
        ASSERT_NE(meter, nullptr);
        const qint64 percent = qint64(active / std::max(1.0, double(breakAfter) * 60) * 100);
        EXPECT_EQ(meter->info->accessibilityValue, u"%1 percent"_s.arg(percent));
    }
}

TEST_F(TodayTabTest, HoveringTheDayStripChoosesTheWindow)
{
    busyMorning();
    show();
    // A dot: its five minutes, no window options, and three applications at most.
    driver->hover(dayDot(18, 1));
    EXPECT_TRUE(shows(range(9, 5, 9, 10))) << range(9, 5, 9, 10).toStdString();
    EXPECT_TRUE(shows(u"5m active"_s));
    EXPECT_FALSE(shows(u"30m"_s));
    EXPECT_FALSE(shows(u"Hover the dots below for any moment"_s));
    EXPECT_FALSE(shows(u"Last 1.5h"_s));

    // An hour label: the whole hour; moving on to the next label keeps the newer one.
    driver->hover(*find(u"9a"_s));
    EXPECT_TRUE(shows(range(9, 0, 10, 0)));
    EXPECT_TRUE(shows(u"1h active"_s));
    driver->hover(*find(u"12p"_s));
    EXPECT_TRUE(shows(range(12, 0, 13, 0)));
    EXPECT_TRUE(shows(u"No activity recorded"_s));

    driver->leave();
    EXPECT_TRUE(shows(u"Last 1.5h"_s));
    EXPECT_TRUE(shows(u"Hover the dots below for any moment"_s));
}

TEST_F(TodayTabTest, AHoveredWindowCountsTheAppsBeyondThree)
{
    QList<platform::RunningApplication> apps;
    for (int i = 0; i < 5; ++i)
        apps.append(application(300 + i, u"app%1"_s.arg(i), u"App %1"_s.arg(i)));
    model->start();
    for (const platform::RunningApplication& app : apps) {
        bringToFront(app);
        work(60);
    }
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    show();
    // The five minutes from 09:00 hold all five, the three longest listed.
    driver->hover(dayDot(18, 0));
    EXPECT_TRUE(shows(u"+2 more apps"_s));
    EXPECT_EQ(driver->root().findAll([](const Element& e) { return e.info.text.startsWith(u"App "_s); }).size(), 3u);
}

TEST_F(TodayTabTest, AClickInTheWeekStripShowsThatDay)
{
    storeWork(-3);
    busyMorning();
    model->todayMode = TodayMode::week;
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    show();
    // Hovering a dot of three days ago names its weekday and hour.
    driver->hover(weekDot(10, 3));
    const QString weekday
        = clock.calendar().locale().dayName(at(10, 0, 0, -3).date().dayOfWeek(), QLocale::ShortFormat);
    EXPECT_TRUE(shows(weekday + u' ' + time(10, 0, -3)));
    EXPECT_TRUE(shows(u"40m active"_s));

    driver->tap(weekDot(10, 3));
    driver->leave();
    settleDayReads();
    settle();
    EXPECT_EQ(model->pastDay(), day(-3));
    EXPECT_EQ(model->todayMode.untracked(), TodayMode::day);
    for (const QString& text : {u"3 days ago"_s, u"All day"_s, u"40m of app time"_s, u"1h"_s,
             u"since "_s + time(10, 0, -3), u"Back to today"_s})
        EXPECT_TRUE(shows(text)) << text.toStdString();
    EXPECT_TRUE(shows(time(10, 0, -3) + u" – "_s + time(11, 0, -3)));
    EXPECT_FALSE(shows(u"1.5h"_s)) << "no window options on a past day";

    // Back to today, then the last row of the week is today too.
    driver->tap(*find(u"Back to today"_s));
    settle();
    EXPECT_EQ(model->pastDay(), std::nullopt);
    EXPECT_TRUE(shows(u"Last 1.5h"_s));
    model->todayMode = TodayMode::week;
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    settle();
    driver->hover(weekDot(9, 6));
    driver->tap(weekDot(9, 6));
    settleDayReads();
    settle();
    EXPECT_EQ(model->viewedDay.untracked(), std::nullopt);
    EXPECT_EQ(model->todayMode.untracked(), TodayMode::day);
}

TEST_F(TodayTabTest, PastDaysNameThemselvesAndSayWhatIsMissing)
{
    storeWork(-2);
    show();
    struct Case {
        int dayOffset;
        QStringList texts;
    };
    for (const Case& c : {Case {-1,
                              {u"Yesterday"_s, u"—"_s, u"nothing tracked that day"_s, u"that day"_s, u"none"_s,
                                  u"No activity recorded"_s}},
             Case {-2, {model->dayTitle(day(-2)), u"2 days ago"_s, u"1h"_s, u"40m of app time"_s}}}) {
        SCOPED_TRACE(c.dayOffset);
        model->showDay(day(c.dayOffset));
        settleDayReads();
        settle();
        for (const QString& text : c.texts)
            EXPECT_TRUE(shows(text)) << text.toStdString();
    }
    model->showDay(day(-1));
    settleDayReads();
    settle();
    // Yesterday's subtitle is its date.
    EXPECT_TRUE(shows(DateText::format(
        day(-1).startDate(clock.calendar()), DateText::Fields::abbreviatedWeekdayDayMonth, clock.calendar())));
    EXPECT_FALSE(shows(u"1 days ago"_s));
}

TEST_F(TodayTabTest, ThePendingNudgeStandsAboveTheCardOnlyDuringASession)
{
    platform.idleTime.seconds = 3600;
    model->start();
    leave(60);
    model->nudgePending = true;
    show();
    EXPECT_FALSE(shows(u"Taking a break"_s)) << "no open session";
    busyMorning();
    model->nudgePending = true;
    settle();
    EXPECT_TRUE(shows(u"Taking a break"_s));
}

TEST_F(TodayTabTest, TheTimerControlCountsDownFromTheModelsEnd)
{
    model->start();
    show();
    EXPECT_NE(
        driver->root().find([](const Element& e) { return e.info->help == u"Start a 25-minute timer"_s; }), nullptr);
    driver->tap(*find(u"25m"_s));
    settle();
    ASSERT_TRUE(model->timer.untracked());
    EXPECT_TRUE(shows(u"25:00"_s));
    frames->advance(1);
    settle();
    EXPECT_TRUE(shows(u"24:59"_s));

    frames->advance(49);
    settle();
    EXPECT_TRUE(shows(u"24:10"_s));
    clock.advance(50);
    driver->tap(*find(u"+5"_s));
    settle();
    EXPECT_TRUE(shows(u"29:10"_s));

    // Past the end before the model has ended it: 0:00, and +5 gives five minutes from now.
    clock.advance(40 * 60);
    frames->advance(40 * 60);
    settle();
    EXPECT_TRUE(shows(u"0:00"_s));
    driver->tap(*find(u"+5"_s));
    settle();
    EXPECT_TRUE(shows(u"5:00"_s));

    driver->tap(*find(u"Stop"_s));
    settle();
    EXPECT_FALSE(model->timer.untracked());
    EXPECT_TRUE(shows(u"45m"_s));
}

TEST_F(TodayTabTest, ALongCountdownReadsWithHours)
{
    model->start();
    model->startTimer(45);
    for (int i = 0; i < 9; ++i)
        model->extendTimer(5);
    show();
    EXPECT_TRUE(shows(u"1:30:00"_s));
    frames->advance(1);
    settle();
    EXPECT_TRUE(shows(u"1:29:59"_s));
}

// Renderings for people to look at (build/gallery): a quiet morning, a busy day with many switches
// in day and week mode with a countdown running, and a past day, in both colour schemes.
TEST_F(TodayTabTest, Gallery)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    const auto save = [&](const QString& name, double height = 290) {
        for (const auto scheme : {viewkit::ColorScheme::light, viewkit::ColorScheme::dark}) {
            viewkit::ViewHost host([this] {
                return viewkit::View(TodayTab {*model})
                    .padding(viewkit::EdgeInsets {8, 16, 8, 16})
                    .background(viewkit::ColorView(Palette::notchInverse));
            });
            host.setFrameClock(std::make_shared<viewkit::ManualFrameClock>(clock.now()));
            const QImage image = host.render(viewkit::RenderOptions {QSizeF(812, height), 2, scheme});
            ASSERT_FALSE(image.isNull());
            const QString file = folder + u"/today-"_s + name
                + (scheme == viewkit::ColorScheme::light ? u"-light.png"_s : u"-dark.png"_s);
            EXPECT_TRUE(image.save(file)) << file.toStdString();
        }
    };

    platform.idleTime.seconds = 20 * 60;
    model->start();
    leave(5 * 60);
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    save(u"quiet-morning"_s);

    // A busy day: short turns in six applications with a lunch away, until 15:40.
    QList<platform::RunningApplication> apps {editor, browser};
    for (int i = 0; i < 4; ++i)
        apps.append(application(
            400 + i, u"app%1"_s.arg(i), QStringList {u"Terminal"_s, u"Files"_s, u"Mail"_s, u"Chat"_s}.at(i)));
    for (int turn = 0; turn < 60; ++turn) {
        bringToFront(apps.at((turn * 7) % apps.size()));
        work(double(3 + turn % 5) * 60);
        if (turn == 28)
            leave(45 * 60);
    }
    storeWork(-1);
    storeWork(-4);
    model->startTimer(25);
    clock.advance(4 * 60 + 17);
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    save(u"busy-day-nudge"_s, 400);
    model->nudgePending = false;
    save(u"busy-day"_s);

    model->todayMode = TodayMode::week;
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    save(u"busy-week"_s);

    model->todayMode = TodayMode::day;
    model->showDay(day(-4));
    settleDayReads();
    save(u"past-day"_s);
}
