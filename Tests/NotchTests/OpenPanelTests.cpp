// The open panel in the notch's own view, on a real model with the fake platform: the header's
// tabs and buttons, what the content shows first, the footer's switches and the day stepper.
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Notch/TabIcon.h"
#include "OstrelCore/Support/CompactDuration.h"

#include "NotchGallery.h"
#include "Support/EventLoop.h"
#include "Support/StatementThreads.h"

using namespace ostrel;
using namespace viewkit;
using notchtest::NotchGallery;

namespace {

class OpenPanelTest : public NotchGallery {
protected:
    OpenPanelTest()
    {
        model->showApp = [this](AppPage page) { pages.append(page); };
        notch().open(NotchTab::shelf);
    }
    bool selected(const QString& tab)
    {
        const Element* icon = find(tab);
        return icon && icon->find([](const Element& e) { return e.info->accessibilitySelected; });
    }
    // The shelf tab's hint stands for the tab's view being shown.
    bool showsShelf()
    {
        return find(QStringLiteral("Press Print Screen to take a screenshot, or drop files here")) != nullptr;
    }

    QList<AppPage> pages;
};

} // namespace

TEST_F(OpenPanelTest, TheHeaderLiesBesideTheNotchWithTheTabsLeftAndTheButtonsRight)
{
    ViewDriver& driver = drive();
    const QRectF shape
        = driver.root()
              .find([](const Element& e) { return e.info->accessibilityLabel == TabIcon::title(NotchTab::rewind); })
              ->frame();
    const double centre = panel().frame().width() / 2.0;
    // A 190-point notch leaves a gap of 202 points: nothing within 101 points of the centre.
    for (const char* name :
        {"Summary", "Today", "Music", "Apps", "System", "Scripts", "Notifications", "Shelf", "Clipboard"}) {
        const Element* icon = find(QString::fromLatin1(name));
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_LE(icon->frame().right(), centre - 101) << name;
        EXPECT_GE(icon->frame().top(), 0);
        EXPECT_LE(icon->frame().bottom(), 30) << "the header is as tall as the notch";
    }
    for (const char* name : {"Open Tavrin", "Export", "Settings", "Close"}) {
        const Element* button = find(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_GE(button->frame().left(), centre + 101) << name;
        EXPECT_EQ(button->frame().size(), QSizeF(26, 24)) << name;
    }
    EXPECT_NEAR(find(QStringLiteral("Close"))->frame().right(), centre + 390 - 18, 0.5)
        << "inset 18 from the trailing edge";
    EXPECT_NEAR(shape.left(), centre - 390 + 18, 0.5) << "inset 18 from the leading edge";
    for (const char* tooltip : {"Export your data to Excel", "Open Tavrin", "Settings", "Close"})
        EXPECT_NE(
            drive().root().find([tooltip](const Element& e) { return e.info->help == QString::fromLatin1(tooltip); }),
            nullptr)
            << tooltip;
}

TEST_F(OpenPanelTest, TheButtonsOpenTheMainWindowToggleTheExportViewAndClose)
{
    tap(QStringLiteral("Open Tavrin"));
    tap(QStringLiteral("Settings"));
    EXPECT_EQ(pages, QList<AppPage>({AppPage::overview, AppPage::general}));

    // Export: no tab is highlighted, the footer goes even on Today, and any tab press leaves it.
    model->tab = NotchTab::today;
    model->exportState = ExportState {ExportState::Failed {QStringLiteral("Disk full")}};
    tap(QStringLiteral("Export"));
    EXPECT_TRUE(model->showExport.untracked());
    EXPECT_EQ(model->exportState.untracked(), ExportState {});
    EXPECT_FALSE(selected(QStringLiteral("Today")));
    EXPECT_EQ(find(QStringLiteral("Week")), nullptr) << "no footer while exporting";
    EXPECT_EQ(find(QStringLiteral("Export"))
                  ->find([](const Element& e) { return !e.info.symbol.isEmpty(); })
                  ->foregroundColor(),
        Tint::today.resolve(ColorScheme::dark));
    tap(QStringLiteral("Today"));
    EXPECT_FALSE(model->showExport.untracked()) << "pressing the current tab leaves the export view";
    EXPECT_TRUE(selected(QStringLiteral("Today")));
    EXPECT_NE(find(QStringLiteral("Week")), nullptr);

    // Each press forgets a finished or failed export; one being written keeps its state, so it
    // still ends in done or failed and no second export starts beside it.
    struct Case {
        ExportState before, after;
    };
    const ExportState working {ExportState::Working {}};
    for (const Case& c :
        {Case {ExportState {ExportState::Done {QUrl::fromLocalFile(home.filePath(QStringLiteral("report.xlsx")))}}, {}},
            Case {ExportState {ExportState::Failed {QStringLiteral("Disk full")}}, {}}, Case {working, working}}) {
        for (const bool opening : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.before.value.index() << (opening ? " opening" : " closing"));
            model->exportState = c.before;
            tap(QStringLiteral("Export"));
            EXPECT_EQ(model->showExport.untracked(), opening);
            EXPECT_EQ(model->exportState.untracked(), c.after);
        }
    }
    model->exportState = working;
    tap(QStringLiteral("Export"));
    EXPECT_NE(find(QStringLiteral("Building your workbook…")), nullptr) << "reopened on the running export";
    tap(QStringLiteral("Export"));

    tap(QStringLiteral("Close"));
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(OpenPanelTest, TheWorkIndicatorShowsOnlyWhileASessionIsOpen)
{
    const Element* none = drive().root().find(
        [](const Element& e) { return e.info->help == QStringLiteral("Working since your last break"); });
    EXPECT_EQ(none, nullptr);

    model->start();
    work(45 * 60);
    ASSERT_TRUE(model->tracker.untracked().current());
    const Element* indicator = drive().root().find(
        [](const Element& e) { return e.info->help == QStringLiteral("Working since your last break"); });
    ASSERT_NE(indicator, nullptr);
    EXPECT_NE(indicator->findText(compactDuration(model->tracker.untracked().current()->activeSeconds)), nullptr);
    EXPECT_LT(indicator->frame().right(), find(QStringLiteral("Open Tavrin"))->frame().left());
}

TEST_F(OpenPanelTest, DropTargetingThenTheExportViewThenTheTabDecideTheContent)
{
    EXPECT_TRUE(showsShelf());
    struct Case {
        bool dropTargeted, exporting;
        NotchTab tab;
        bool shelf;
        const char* clipboard; // a text the clipboard tab shows, when it should show
    };
    for (const Case c :
        {Case {true, false, NotchTab::shelf, false, nullptr}, {true, true, NotchTab::shelf, false, nullptr},
            {false, true, NotchTab::shelf, false, nullptr}, {false, false, NotchTab::shelf, true, nullptr},
            {false, false, NotchTab::clipboard, false, "Pause history"},
            {false, false, NotchTab::today, false, nullptr}}) {
        notch().state().dropTargeted = c.dropTargeted;
        model->showExport = c.exporting;
        model->tab = c.tab;
        SCOPED_TRACE(testing::Message() << c.dropTargeted << c.exporting << toString(c.tab).toStdString());
        EXPECT_EQ(showsShelf(), c.shelf);
        EXPECT_EQ(find(QStringLiteral("Pause history")) != nullptr, c.clipboard != nullptr);
        EXPECT_NE(find(QStringLiteral("Close")), nullptr) << "the header stays";
    }
}

// Counts statements from before the database opens, so every connection is watched.
struct CountingStatements {
    testsupport::StatementThreads statements;
};

class TodaySwitchTest : protected CountingStatements, public OpenPanelTest { };

TEST_F(TodaySwitchTest, WeekReturnsToTodayAndEitherSwitchRefreshesOffTheMainThreadButDayKeepsTheViewedDay)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    model->tab = NotchTab::today;
    model->showDay(day(-2));
    settleDayReads();
    tap(QStringLiteral("Day"));
    EXPECT_EQ(model->viewedDay.untracked(), day(-2)) << "pressing the current mode changes nothing";
    settleDayReads();

    // Each switch asks for the timelines on a worker and goes on; they show once they are in.
    const auto switchTo = [this](const QString& mode) {
        model->timeline = QList<AppInterval> {};
        statements.reset();
        // The hold takes the switch's read, not the last tick's write still under way.
        waitForWrites();
        statements.holdNextWorker();
        tap(mode);
        EXPECT_TRUE(waitUntil([this] { return statements.holding(); })) << "no worker read the day";
        EXPECT_TRUE(model->timeline.untracked().isEmpty()) << "shown before it was read";
        statements.release();
        EXPECT_TRUE(waitUntil([this] { return !model->timeline.untracked().isEmpty(); })) << "not refreshed";
        EXPECT_EQ(statements.onMainThread(), 0) << "the switch read the store on the main thread";
    };
    switchTo(QStringLiteral("Week"));
    EXPECT_EQ(model->todayMode.untracked(), TodayMode::week);
    EXPECT_EQ(model->viewedDay.untracked(), std::nullopt);
    EXPECT_FALSE(model->weekTimeline.untracked().isEmpty());
    EXPECT_EQ(find(QStringLiteral("Previous day")), nullptr) << "no stepper in week mode";

    model->viewedDay = day(-1);
    switchTo(QStringLiteral("Day"));
    EXPECT_EQ(model->viewedDay.untracked(), day(-1)) << "back to day mode leaves the viewed day";
    EXPECT_NE(find(QStringLiteral("Previous day")), nullptr);

    // A day picked in the week strip switches to day mode without the switch: the timeline follows.
    tap(QStringLiteral("Week"));
    EXPECT_EQ(find(QStringLiteral("Previous day")), nullptr);
    settleDayReads();
    model->timeline = QList<AppInterval> {};
    model->todayMode = TodayMode::day;
    EXPECT_NE(find(QStringLiteral("Previous day")), nullptr);
    EXPECT_TRUE(waitUntil([this] { return !model->timeline.untracked().isEmpty(); }))
        << "refreshed on every change of the mode";

    model->tab = NotchTab::system;
    tap(QStringLiteral("Storage"));
    EXPECT_EQ(model->systemMode.untracked(), SystemMode::storage);
    EXPECT_TRUE(selected(QStringLiteral("System")));
}

TEST_F(OpenPanelTest, TheClipboardTabOpenedFromTheHeaderAfterThePickerWasUsedTakesTheKeyboard)
{
    notch().openClipboardPicker();
    notch().open(NotchTab::today);
    steps.advance(0);
    drive();
    ASSERT_FALSE(panel().key);
    tap(QStringLiteral("Clipboard"));
    drive();
    EXPECT_EQ(model->tab.untracked(), NotchTab::clipboard);
    EXPECT_TRUE(panel().key) << "its search field has the keyboard";
}

TEST_F(OpenPanelTest, StorageWithNoReportStartsAScanAndWithOneStartsNone)
{
    model->start();
    auto& monitor = platform.systemMonitor;
    monitor.script([](auto& s) { s.report.volumeTotal = 1000; });
    const auto scans = [&] { return monitor.script([](auto& s) { return s.scans; }); };
    model->tab = NotchTab::system;
    tap(QStringLiteral("Storage"));
    ASSERT_TRUE(waitUntil([&] { return model->storage.untracked().has_value(); }));
    EXPECT_EQ(scans(), 1);
    EXPECT_FALSE(monitor.script([](auto& s) { return s.lastScanGentle; })) << "the user asked for it";

    tap(QStringLiteral("Memory"));
    tap(QStringLiteral("Storage"));
    runFor(50);
    EXPECT_EQ(scans(), 1) << "the report is there";
}

TEST_F(OpenPanelTest, AFailureWhileThePanelIsOpenShowsInAStripUntilItsTimeIsUp)
{
    send(Peek {Peek::Message {QStringLiteral("Couldn't create the recap image."), Peek::Message::warningSymbol}});
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_NE(find(QStringLiteral("Couldn't create the recap image.")), nullptr);
    EXPECT_TRUE(notch().queuedPeeks().isEmpty()) << "told once, not again when the panel closes";
    EXPECT_TRUE(showsShelf()) << "the tab stays below the strip";

    send(Peek {Peek::Message {QStringLiteral("Saved"), QStringLiteral("checkmark")}});
    EXPECT_EQ(find(QStringLiteral("Saved")), nullptr) << "only failures are shown in the open panel";

    steps.advance(4);
    EXPECT_EQ(find(QStringLiteral("Couldn't create the recap image.")), nullptr);

    send(Peek {Peek::Message {QStringLiteral("There's no recap to copy yet."), Peek::Message::warningSymbol}});
    notch().setMode(NotchMode::closed());
    notch().open(std::nullopt);
    EXPECT_EQ(find(QStringLiteral("There's no recap to copy yet.")), nullptr) << "closing the panel ends the strip";
}

// No work yet today: the day has no story to recap.
TEST_F(OpenPanelTest, NothingToCopyIsToldAndTheEmptyCardIsStillShared)
{
    ASSERT_TRUE(waitFor(model->copyRecapText()));
    steps.advance(0);
    EXPECT_NE(find(QStringLiteral("There's no recap to copy yet.")), nullptr);
    EXPECT_FALSE(platform.pasteboard.text());
    // The card of a day without work yet is shared as it shows, not reported as a failure.
    ASSERT_TRUE(waitFor(model->shareRecap()));
    steps.advance(0);
    EXPECT_EQ(find(QStringLiteral("Couldn't create the recap image.")), nullptr);
    EXPECT_EQ(model->shelfItems.untracked().size(), 1);

    bringToFront(editor);
    model->start();
    work(20 * 60);
    ASSERT_TRUE(waitFor(model->copyRecapText()));
    EXPECT_TRUE(platform.pasteboard.text()) << "once the day has a story it is copied";
}

TEST_F(OpenPanelTest, TheDayStepperGoesBackToTheOldestDayAndForwardToToday)
{
    model->updateSettings([](AppSettings& s) { s.historyDays = 3; });
    model->start();
    model->tab = NotchTab::today;
    const auto enabled = [this](const char* name) { return find(QString::fromLatin1(name))->environment().enabled; };
    // The stepper's title, not the Today tab's icon, which has the same help.
    const auto title = [this]() {
        return drive().root().find([](const Element& e) {
            return (e.info->help == QStringLiteral("Today") || e.info->help == QStringLiteral("Back to today"))
                && e.findKind(QStringLiteral("Text"));
        });
    };

    ASSERT_NE(find(QStringLiteral("Today")), nullptr);
    EXPECT_TRUE(enabled("Previous day"));
    EXPECT_FALSE(enabled("Next day"));
    EXPECT_EQ(title()->info->help, QStringLiteral("Today"));
    tap(QStringLiteral("Next day"));
    settleDayReads();
    EXPECT_EQ(model->viewedDay.untracked(), std::nullopt) << "a dim arrow does nothing";

    tap(QStringLiteral("Previous day"));
    settleDayReads();
    EXPECT_EQ(model->viewedDay.untracked(), day(-1));
    EXPECT_NE(find(QStringLiteral("Yesterday")), nullptr);
    EXPECT_EQ(title()->info->help, QStringLiteral("Back to today"));
    EXPECT_EQ(
        title()->findText(QStringLiteral("Yesterday"))->foregroundColor(), Tint::today.resolve(ColorScheme::dark));
    EXPECT_TRUE(enabled("Next day"));

    // Three days of history reach back two days; there the back arrow goes dim.
    tap(QStringLiteral("Previous day"));
    settleDayReads();
    EXPECT_EQ(model->viewedDay.untracked(), day(-2));
    EXPECT_FALSE(enabled("Previous day"));
    tap(QStringLiteral("Previous day"));
    settleDayReads();
    EXPECT_EQ(model->viewedDay.untracked(), day(-2));

    // The second step starts from the day the first asked for, though it may not show yet.
    tap(QStringLiteral("Next day"));
    tap(QStringLiteral("Next day"));
    settleDayReads();
    EXPECT_EQ(model->viewedDay.untracked(), std::nullopt) << "a step forward onto today shows today";

    tap(QStringLiteral("Previous day"));
    settleDayReads();
    drive().tap(*title());
    settleDayReads();
    EXPECT_EQ(model->viewedDay.untracked(), std::nullopt) << "the title returns to today";
}

TEST_F(OpenPanelTest, WithOneDayOfHistoryYesterdayIsStillReachable)
{
    model->start();
    for (const qint64 history : {1, 2}) {
        model->updateSettings([history](AppSettings& s) { s.historyDays = history; });
        model->viewedDay = std::nullopt;
        model->tab = NotchTab::today;
        tap(QStringLiteral("Previous day"));
        settleDayReads();
        EXPECT_EQ(model->viewedDay.untracked(), day(-1)) << history;
        EXPECT_FALSE(find(QStringLiteral("Previous day"))->environment().enabled) << history;
    }
}

TEST_F(OpenPanelTest, TheOpenPanelIsDrawnOnTheTodayAndShelfTabsInBothThemes)
{
    bringToFront(editor);
    model->start();
    work(50 * 60);
    ASSERT_TRUE(
        waitFor(model->screenshotDetected(home.filePath(QStringLiteral("missing.png")), ShelfKind::screenshot)));
    const QSizeF size(820, 368);
    model->tab = NotchTab::today;
    model->showDay(day(-1));
    settleDayReads();
    const Rendering today = draw(false, size);
    EXPECT_NE(today.root().findText(QStringLiteral("Yesterday")), nullptr);
    EXPECT_NE(today.root().findText(QStringLiteral("Week")), nullptr);
    saveBoth(QStringLiteral("open-today"), size);
    model->tab = NotchTab::system;
    saveBoth(QStringLiteral("open-system"), size);
    model->tab = NotchTab::shelf;
    send(Peek {Peek::Message {QStringLiteral("Couldn't create the recap image."), Peek::Message::warningSymbol}});
    saveBoth(QStringLiteral("open-shelf-with-failure"), size);
}
