// The Rewind tab on the real model, a real database and the notch controller on the fake panel:
// a simulated day read through the view's queries, the tiles' clicks and the getting-started list.
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/Features/Rewind/GettingStarted.h"
#include "Ostrel/Features/Rewind/RewindTab.h"
#include "Ostrel/Features/Rewind/RewindText.h"
#include "OstrelCore/Database/Connection.h"
#include "OstrelCore/Models/ClipboardShortcut.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/DateText.h"
#include "ViewKit/AccessibilityTree.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include "Support/EventLoop.h"

#include "NotchGallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMenu>

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;
using viewkit::Element;

namespace {

constexpr qint64 gigabyte = qint64(1) << 30;

class RewindTabTest : public notchtest::NotchGallery {
protected:
    // The open panel over its desktop strip, as the notch tests draw it.
    static constexpr QSizeF openPanel {820, 368};

    void show(QSize size = QSize(780, 300))
    {
        // The tab tells the day's story as it appears, read off the main thread: the one it shows
        // is the one read then.
        model->rewindSummary = std::nullopt;
        view = std::make_unique<viewkit::HostingView>([this] { return viewkit::View(RewindTab {*model, notch()}); });
        view->host().setFrameClock(std::make_shared<viewkit::ManualFrameClock>(clock.now()));
        view->resize(size);
        view->show();
        // The window system's enter for where its pointer rests comes first, not after a move.
        QCoreApplication::processEvents();
        view->layoutNow();
        ASSERT_TRUE(waitUntil([this] { return model->rewindSummary.untracked().has_value(); }));
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
    }
    // The model's reads of today are in, and the view drawn again.
    void settle()
    {
        settleDayReads();
        QCoreApplication::processEvents();
        view->layoutNow();
    }
    const Element* find(const QString& text) { return driver->find(text); }
    bool shows(const QString& text) { return find(text) != nullptr; }
    bool showsSymbol(const QString& symbol) { return driver->root().findSymbol(symbol) != nullptr; }
    // The tile whose header reads `title`: the card that takes the click.
    const Element* tile(const QString& title)
    {
        const Element* e = find(title);
        while (e && !e->info->interaction.tap)
            e = e->parent();
        return e;
    }
    bool tileShows(const QString& title, const QString& text)
    {
        const Element* card = tile(title);
        return card && card->findText(text);
    }
    // The since-break bar's capsules, left to right.
    std::vector<const Element*> capsules()
    {
        const Element* card = tile(u"Since your last break"_s);
        if (!card)
            return {};
        return card->findAll(
            [](const Element& e) { return e.info.fill && e.frame().height() == 5 && e.children().empty(); });
    }
    QString writeImage(const QString& name, QColor colour = Qt::darkCyan) const
    {
        QImage image(48, 32, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = home.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The desktop shows the shelf's pictures by their content.
    void pictureTheShelf()
    {
        for (const ShelfItem& item : model->shelfItems.untracked())
            platform.workspace.icons.insert(item.filePath, QIcon(item.filePath));
    }
    void notify(const QString& app, const std::optional<QString>& title)
    {
        CapturedBanner banner;
        banner.summary = app + u", "_s + title.value_or(u"new"_s);
        banner.title = title;
        model->notificationShown(banner);
    }
    // An hour in three applications: the editor 35 minutes, the browser 24, the terminal 1; the
    // model starts at 09:00 unless it runs already.
    void threeApps(bool start = true)
    {
        const auto terminal = application(103, u"org.gnome.Terminal"_s, u"Terminal"_s);
        bringToFront(editor);
        if (start)
            model->start();
        work(35 * 60);
        bringToFront(browser);
        work(24 * 60);
        bringToFront(terminal);
        work(60);
        ASSERT_TRUE(waitFor(model->loadTimeline()));
    }

    std::unique_ptr<viewkit::HostingView> view;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

} // namespace

TEST_F(RewindTabTest, BeforeAnyWorkEveryTileSaysSoAndTheTourStartsAtNone)
{
    platform.idleTime.seconds = 3600;
    model->start();
    leave(5 * 60);
    model->systemMemory = SystemMemory {0, 16 * quint64(gigabyte)};
    show();
    ASSERT_FALSE(model->tracker.untracked().current());
    EXPECT_TRUE(showsSymbol(u"figure.walk"_s));
    EXPECT_FALSE(showsSymbol(u"timer"_s));
    EXPECT_TRUE(capsules().empty());
    struct Case {
        QString tile;
        QStringList texts;
    };
    for (const Case& c : {
             Case {u"You're on a break"_s, {u"1h 5m"_s, u"Not counted"_s}},
             Case {u"Worked"_s, {u"0s"_s, u"not started"_s}},
             Case {u"Breaks"_s, {u"0"_s, u"none yet"_s}},
             Case {u"Top apps"_s, {u"None yet"_s}},
             Case {u"Scripts"_s, {u"0"_s, u"Paste one"_s}},
             Case {u"Memory"_s, {u"Measuring…"_s}},
             Case {u"Screenshots"_s, {u"Print Screen and it lands here"_s, u"0 today · drag to use"_s}},
             Case {u"Clipboard"_s, {u"Copy anything"_s, u"0 copied today"_s}},
             Case {u"Notifications"_s, {u"0"_s, u"today"_s}},
         }) {
        for (const QString& text : c.texts)
            EXPECT_TRUE(tileShows(c.tile, text)) << c.tile.toStdString() << ": " << text.toStdString();
    }
    EXPECT_TRUE(shows(u"Getting started"_s));
    EXPECT_TRUE(shows(u"0 of 4"_s));
    // Showing the tab told the story of the day.
    EXPECT_TRUE(model->rewindSummary.untracked().has_value());
}

TEST_F(RewindTabTest, WorkingTheSinceBreakTileNamesTwoAppsAndTheBarFitsThree)
{
    threeApps();
    show();
    const auto current = model->tracker.untracked().current();
    ASSERT_TRUE(current);
    EXPECT_TRUE(showsSymbol(u"timer"_s));
    EXPECT_TRUE(tileShows(u"Since your last break"_s, compactDuration(current->activeSeconds)));
    EXPECT_TRUE(tileShows(u"Since your last break"_s, u"Mostly in Text Editor and Firefox"_s));

    // Three capsules in the apps, memory and today tints, the terminal's minute at the least width,
    // and the whole bar inside the tile.
    const auto bar = capsules();
    ASSERT_EQ(bar.size(), 3u);
    const QRectF card = tile(u"Since your last break"_s)->frame();
    QList<double> seconds;
    for (const AppSlice& app : model->breakdown(current->startedAt, clock.now()))
        seconds.append(app.seconds);
    const QList<double> widths
        = RewindText::capsuleWidths(seconds, card.width() - 20, RewindTab::capsuleGap, RewindTab::capsuleMinimum);
    for (std::size_t i = 0; i < bar.size(); ++i)
        EXPECT_NEAR(bar.at(i)->frame().width(), widths.at(qsizetype(i)), 0.5) << i;
    EXPECT_GT(bar.front()->frame().width(), bar.at(1)->frame().width());
    EXPECT_LE(bar.back()->frame().right() - bar.front()->frame().left(), card.width() - 20 + 0.5);
    EXPECT_LE(bar.back()->frame().right(), card.right() - 10 + 0.5);

    // The worked and breaks tiles follow the day's statistics.
    EXPECT_TRUE(tileShows(u"Worked"_s, compactDuration(double(model->dayStats.untracked().totalActiveSeconds))));
    EXPECT_TRUE(tileShows(u"Worked"_s, u"since "_s + DateText::shortTime(at(9, 0), clock.calendar())));
}

TEST_F(RewindTabTest, TheSentenceOnABreakAndBeforeAnyApplicationTime)
{
    // Working with nothing in front yet: no applications, no bar.
    model->start();
    work(5 * 60);
    show();
    ASSERT_TRUE(model->tracker.untracked().current());
    EXPECT_TRUE(shows(u"Just getting started"_s));
    EXPECT_TRUE(capsules().empty());

    // An hour and five minutes of work, then away: the last stretch, and the idle time counting up.
    work(60 * 60);
    platform.idleTime.seconds = 0;
    leave(30 * 60);
    settle();
    ASSERT_FALSE(model->tracker.untracked().current());
    const auto& segments = model->dayStats.untracked().segments;
    ASSERT_FALSE(segments.isEmpty());
    const double stretch = double(segments.last().start.secsTo(segments.last().end));
    EXPECT_TRUE(shows(u"Not counted · last stretch "_s + compactDuration(stretch)))
        << compactDuration(stretch).toStdString();
    EXPECT_TRUE(tileShows(u"You're on a break"_s, compactDuration(model->idleSeconds.untracked())));
    const QString before = compactDuration(model->idleSeconds.untracked());
    leave(10 * 60);
    settle();
    EXPECT_TRUE(tileShows(u"You're on a break"_s, compactDuration(model->idleSeconds.untracked())));
    EXPECT_NE(compactDuration(model->idleSeconds.untracked()), before);
}

TEST_F(RewindTabTest, TheWordsOfTheTiles)
{
    const auto slice = [](const QString& name, double seconds) { return AppSlice {name, name, std::nullopt, seconds}; };
    struct Case {
        bool working;
        QList<AppSlice> apps;
        QList<DayStats::Span> segments;
        QString sentence;
    };
    for (const Case& c : {
             Case {true, {}, {}, u"Just getting started"_s},
             Case {true, {slice(u"Editor"_s, 60)}, {}, u"Mostly in Editor"_s},
             Case {true, {slice(u"A"_s, 3), slice(u"B"_s, 2), slice(u"C"_s, 1)}, {}, u"Mostly in A and B"_s},
             Case {false, {}, {}, u"Not counted"_s},
             Case {false, {}, {{at(9, 0), at(9, 30)}, {at(10, 0), at(11, 5)}}, u"Not counted · last stretch 1h 5m"_s},
         })
        EXPECT_EQ(RewindText::sentence(c.working, c.apps, c.segments), c.sentence);
    EXPECT_EQ(RewindText::join({}), u""_s);
    EXPECT_EQ(RewindText::join({u"A"_s}), u"A"_s);
    EXPECT_EQ(RewindText::join({u"A"_s, u"B"_s}), u"A and B"_s);
    EXPECT_EQ(RewindText::join({u"A"_s, u"B"_s, u"C"_s}), u"A, B and C"_s);

    // The bar: each its share of the width less 6, at least 6; where the least widths overflow
    // the bar, the least width first and the rest by share.
    struct Bar {
        QList<double> seconds;
        double width;
        QList<double> widths;
    };
    for (const Bar& b : {
             Bar {{100}, 212, {206}},
             Bar {{150, 50}, 212, {206 * 0.75, 206 * 0.25}},
             Bar {{1000, 10}, 400, {394 * 1000 / 1010.0, 6}},
             Bar {{1000, 1000, 0.001}, 212, {6 + 94, 6 + 94, 6}},
             Bar {{0, 0}, 100, {6, 6}},
             Bar {{5, 5, 5}, 10, {6, 6, 6}},
         }) {
        const QList<double> widths = RewindText::capsuleWidths(b.seconds, b.width, 3, 6);
        ASSERT_EQ(widths.size(), b.widths.size());
        for (qsizetype i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths.at(i), b.widths.at(i), 0.01) << "width " << b.width << " capsule " << i;
    }

    // The clipboard line, and of two copies at one time the first in the list.
    ClipboardItem text;
    text.kind = ClipboardKind::text;
    text.text = u"  hello\nworld\t"_s;
    text.createdAt = at(9, 0);
    ClipboardItem files = text;
    files.kind = ClipboardKind::file;
    files.text = u"/home/ada/one.txt\n/home/ada/two.txt"_s;
    ClipboardItem noFiles = files;
    noFiles.text = std::nullopt;
    ClipboardItem image = text;
    image.kind = ClipboardKind::image;
    image.text = std::nullopt;
    for (const auto& [item, line] :
        {std::pair {text, u"hello world"_s}, {files, u"one.txt"_s}, {noFiles, u"A file"_s}, {image, u"An image"_s}})
        EXPECT_EQ(RewindText::clipboardLine(item), line);
    EXPECT_EQ(RewindText::clipboardLine(std::nullopt), u"Copy anything"_s);
    ClipboardItem first = text;
    first.id = u"first"_s;
    ClipboardItem second = text;
    second.id = u"second"_s;
    ClipboardItem newer = text;
    newer.id = u"newer"_s;
    newer.createdAt = at(9, 1);
    EXPECT_EQ(RewindText::latest({first, second})->id, u"first"_s);
    EXPECT_EQ(RewindText::latest({first, newer, second})->id, u"newer"_s);
}

TEST_F(RewindTabTest, ABusyDayFillsEveryTile)
{
    threeApps();
    const auto files = application(104, u"org.gnome.Nautilus"_s, u"Files"_s);
    bringToFront(files);
    work(2 * 60);
    model->systemMemory = SystemMemory {6 * quint64(gigabyte), 16 * quint64(gigabyte)};
    model->memory = {
        AppMemory {u"/usr/share/applications/org.mozilla.firefox.desktop"_s, u"Firefox"_s, 2 * quint64(gigabyte), 4}};
    model->saveScript(Script(u"S1"_s, u"Launch video"_s, u"Hello there"_s, clock.now()));
    ASSERT_TRUE(waitFor(model->screenshotDetected(writeImage(u"Screenshot 1.png"_s), ShelfKind::screenshot)));
    ASSERT_TRUE(waitFor(model->screenshotDetected(writeImage(u"Screenshot 2.png"_s), ShelfKind::screenshot)));
    clock.advance(5);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(ClipboardContent::text(u"  hello\nworld"_s), u"Text Editor"_s)));
    notify(u"Chat"_s, u"Lunch?"_s);
    clock.advance(5);
    notify(u"Mail"_s, std::nullopt);
    show();

    EXPECT_TRUE(tileShows(u"Top apps"_s, u"Text Editor"_s) && tileShows(u"Top apps"_s, u"Firefox"_s)
        && tileShows(u"Top apps"_s, u"Files"_s));
    EXPECT_FALSE(tileShows(u"Top apps"_s, u"Terminal"_s)) << "three rows only";
    EXPECT_FALSE(tileShows(u"Top apps"_s, u"None yet"_s));
    EXPECT_TRUE(tileShows(u"Top apps"_s, u"35m"_s));
    EXPECT_TRUE(tileShows(u"Scripts"_s, u"1"_s) && tileShows(u"Scripts"_s, u"Launch video"_s));
    EXPECT_TRUE(tileShows(u"Memory"_s, u"6 GB of 16 GB"_s));
    EXPECT_TRUE(tileShows(u"Memory"_s, u"Firefox 2 GB"_s));
    EXPECT_TRUE(tileShows(u"Screenshots"_s, u"2 today · drag to use"_s));
    EXPECT_FALSE(tileShows(u"Screenshots"_s, u"Print Screen and it lands here"_s));
    EXPECT_TRUE(tileShows(u"Clipboard"_s, u"hello world"_s));
    EXPECT_TRUE(tileShows(u"Clipboard"_s, u"1 copied today"_s));
    // The newest notification has no title: its application's name stands in.
    EXPECT_TRUE(tileShows(u"Notifications"_s, u"2"_s));
    EXPECT_TRUE(tileShows(u"Notifications"_s, u"Mail"_s));
    EXPECT_FALSE(tileShows(u"Notifications"_s, u"Lunch?"_s));
    // The copy and the screenshots recorded their tour steps.
    EXPECT_TRUE(shows(u"2 of 4"_s));

    // A new notification shows without anything else changing.
    clock.advance(5);
    notify(u"Chat"_s, u"Coffee?"_s);
    settle();
    EXPECT_TRUE(tileShows(u"Notifications"_s, u"3"_s));
    EXPECT_TRUE(tileShows(u"Notifications"_s, u"Coffee?"_s));

    // The figure too wide for its tile shrinks before it is cut.
    const Element* figure = tile(u"Memory"_s)->findText(u"6 GB of 16 GB"_s);
    ASSERT_NE(figure, nullptr);
    EXPECT_LE(figure->frame().width(), tile(u"Memory"_s)->frame().width() - 20 + 0.5);
}

TEST_F(RewindTabTest, AMemorySampleDrawsTheTileAgainOnlyWhenWhatItShowsChanges)
{
    const quint64 megabyte = quint64(1) << 20;
    const quint64 base = 6 * quint64(gigabyte) + 512 * megabyte;
    const auto sample = [this](quint64 used, quint64 firefox) {
        model->systemMemory = SystemMemory {used, 16 * quint64(gigabyte)};
        model->memory
            = {AppMemory {u"/usr/share/applications/org.mozilla.firefox.desktop"_s, u"Firefox"_s, firefox, 4}};
    };
    sample(base, 2 * quint64(gigabyte));
    show();
    int updates = 0;
    QObject::connect(&view->host(), &viewkit::ViewHost::updated, [&updates] { ++updates; });
    struct Sample {
        quint64 used, firefox;
        QString shown, largest;
        bool drawn;
    };
    const Sample samples[] = {
        // A few pages more or less: the same text, the same dots lit, the same percent.
        {base + 3 * megabyte, 2 * quint64(gigabyte) + megabyte, u"6.5 GB of 16 GB"_s, u"Firefox 2 GB"_s, false},
        {base - 2 * megabyte, 2 * quint64(gigabyte), u"6.5 GB of 16 GB"_s, u"Firefox 2 GB"_s, false},
        {7 * quint64(gigabyte), 2 * quint64(gigabyte), u"7 GB of 16 GB"_s, u"Firefox 2 GB"_s, true},
        {7 * quint64(gigabyte), 3 * quint64(gigabyte), u"7 GB of 16 GB"_s, u"Firefox 3 GB"_s, true},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE((s.shown + u" / "_s + s.largest).toStdString());
        updates = 0;
        sample(s.used, s.firefox);
        settle();
        EXPECT_EQ(updates > 0, s.drawn);
        EXPECT_TRUE(tileShows(u"Memory"_s, s.shown));
        EXPECT_TRUE(tileShows(u"Memory"_s, s.largest));
    }
}

TEST_F(RewindTabTest, EachTileOpensItsTabAndReadsAsOneButton)
{
    platform.idleTime.seconds = 3600;
    model->start();
    show();
    struct Case {
        QString title;
        NotchTab tab;
    };
    for (const Case& c : {Case {u"You're on a break"_s, NotchTab::today}, Case {u"Worked"_s, NotchTab::today},
             Case {u"Breaks"_s, NotchTab::today}, Case {u"Top apps"_s, NotchTab::apps},
             Case {u"Scripts"_s, NotchTab::scripts}, Case {u"Memory"_s, NotchTab::system},
             Case {u"Screenshots"_s, NotchTab::shelf}, Case {u"Clipboard"_s, NotchTab::clipboard},
             Case {u"Notifications"_s, NotchTab::notifications}}) {
        SCOPED_TRACE(c.title.toStdString());
        model->tab = NotchTab::rewind;
        model->systemMode = SystemMode::storage;
        ASSERT_NE(tile(c.title), nullptr);
        // Anywhere on the card: the header, and empty space near its bottom-left corner. (A tap
        // lets the model's updates in, which may build the tiles again: each is found afresh.)
        driver->tap(*find(c.title));
        EXPECT_EQ(model->tab.untracked(), c.tab);
        model->tab = NotchTab::rewind;
        settle();
        driver->tap(tile(c.title)->frame().bottomLeft() + QPointF(4, -4));
        EXPECT_EQ(model->tab.untracked(), c.tab);
        if (c.tab == NotchTab::system) {
            EXPECT_EQ(model->systemMode.untracked(), SystemMode::memory);
        }
        settle();
        // One button named by the texts it shows.
        const viewkit::AccessibilityTree::Summary summary = viewkit::AccessibilityTree::summary(*tile(c.title));
        EXPECT_EQ(summary.kind, viewkit::AccessibilityTree::Kind::control);
        EXPECT_TRUE(summary.name.startsWith(c.title)) << summary.name.toStdString();
    }
}

TEST_F(RewindTabTest, APointerOverATileBrightensItUntilItLeaves)
{
    show();
    const QRectF card = tile(u"Breaks"_s)->frame();
    // An empty spot near the card's top-right corner, under the wash from the top.
    const QPoint spot = (card.topRight() + QPointF(-14, 6)).toPoint();
    const auto lightness = [&] {
        view->layoutNow();
        return view->grab().toImage().pixelColor(spot).lightnessF();
    };
    const double plain = lightness();
    driver->hover(card.center());
    settle();
    EXPECT_GT(lightness(), plain + 0.01);
    driver->leave();
    settle();
    EXPECT_NEAR(lightness(), plain, 0.005);
}

TEST_F(RewindTabTest, TheShareMenuCopiesTheDayWithoutOpeningTheTab)
{
    threeApps();
    show();
    model->tab = NotchTab::rewind;
    const Element* share = driver->root().findAccessibilityLabel(u"Share your day"_s);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(view->helpAt(share->frame().center()), u"Share your day"_s);
    driver->tap(*share);
    QMenu* menu = view->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0)->text(), u"Share as image"_s);
    EXPECT_EQ(actions.at(1)->text(), u"Copy as text"_s);
    actions.at(1)->trigger();
    menu->close();
    EXPECT_EQ(model->tab.untracked(), NotchTab::rewind);
    // Copied once the day is read again, off this thread.
    ASSERT_TRUE(waitUntil([this] { return platform.pasteboard.data(u"text/plain;charset=utf-8"_s).has_value(); }));
    EXPECT_FALSE(platform.pasteboard.data(u"text/plain;charset=utf-8"_s)->isEmpty());
}

TEST_F(RewindTabTest, GettingStartedShowsTheRecordAndHelpsWithTwoSteps)
{
    model->start();
    ASSERT_TRUE(waitFor(model->clipboardCaptured(ClipboardContent::text(u"note"_s), std::nullopt)));
    ASSERT_TRUE(waitFor(model->screenshotDetected(writeImage(u"Screenshot.png"_s), ShelfKind::screenshot)));
    show();
    const NotchMode closed = mode();
    EXPECT_TRUE(shows(u"2 of 4"_s));
    const auto button = [&](const QString& title) {
        const Element* e = find(title);
        while (e && !e->info->interaction.tap)
            e = e->parent();
        return e;
    };
    // Done steps are checked and take no click; the others are open circles.
    EXPECT_EQ(
        driver->root().findAll([](const Element& e) { return e.info.symbol == u"checkmark.circle.fill"_s; }).size(),
        2u);
    EXPECT_EQ(driver->root().findAll([](const Element& e) { return e.info.symbol == u"circle"_s; }).size(), 2u);
    for (const QString& done : {u"Take a screenshot"_s, u"Copy something"_s}) {
        ASSERT_NE(button(done), nullptr);
        EXPECT_FALSE(viewkit::AccessibilityTree::summary(*button(done)).enabled) << done.toStdString();
        driver->tap(*find(done));
    }
    EXPECT_EQ(model->tab.untracked(), NotchTab::rewind);
    EXPECT_EQ(mode(), closed);

    // "Try the prompter" goes to the scripts, and is recorded only when the prompter starts.
    driver->tap(*find(u"Try the prompter"_s));
    EXPECT_EQ(model->tab.untracked(), NotchTab::scripts);
    EXPECT_FALSE(model->settings.untracked().tourCompleted.contains(TourStep::teleprompter));

    // "Open clipboard" opens the panel on the clipboard with its search focused, and records the step.
    model->tab = NotchTab::rewind;
    settle();
    const qint64 focus = model->clipboardSearchFocus.untracked();
    driver->tap(*find(u"Open clipboard"_s));
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::clipboard);
    EXPECT_EQ(model->clipboardSearchFocus.untracked(), focus + 1);
    EXPECT_TRUE(model->settings.untracked().tourCompleted.contains(TourStep::clipboardShortcut));
    settle();
    EXPECT_TRUE(shows(u"3 of 4"_s));

    // The last step hides the list: it never reads "4 of 4".
    model->completeTourStep(TourStep::teleprompter);
    settle();
    EXPECT_FALSE(shows(u"Getting started"_s));
    EXPECT_FALSE(shows(u"4 of 4"_s));
}

TEST_F(RewindTabTest, TheClipboardHintFollowsTheShortcutAndWhetherTheDoublePressCanBeHeard)
{
    show();
    struct Case {
        ClipboardShortcut shortcut;
        bool heard;
        QString hint;
    };
    for (const Case& c : {Case {ClipboardShortcut::off, false, u"Clipboard tab"_s},
             Case {ClipboardShortcut::doubleCommandV, true, u"Double-tap Ctrl+V"_s},
             Case {ClipboardShortcut::doubleCommandV, false, u"Ctrl+V Ctrl+V \u00B7 needs XInput 2.1"_s},
             Case {ClipboardShortcut::commandShiftV, false, u"Shift+Ctrl+V"_s},
             Case {ClipboardShortcut::optionCommandV, true, u"Ctrl+Alt+V"_s},
             Case {ClipboardShortcut::controlOptionV, true, u"Ctrl+Alt+V"_s}}) {
        // The desktop's answer is read as the settings change.
        platform.keyEvents.available = c.heard;
        model->updateSettings([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::off; });
        settle();
        model->updateSettings([&c](AppSettings& s) { s.clipboardShortcut = c.shortcut; });
        settle();
        EXPECT_TRUE(shows(c.hint)) << c.hint.toStdString();
        EXPECT_EQ(
            model->clipboardShortcutNeedsPermission(), c.shortcut == ClipboardShortcut::doubleCommandV && !c.heard);
    }
}

TEST_F(RewindTabTest, ClosingTheListHidesItForGoodAndAFailedSaveSaysSoOnce)
{
    show();
    const Element* close = driver->root().findAccessibilityLabel(u"Hide getting started"_s);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(view->helpAt(close->frame().center()), u"Hide"_s);
    driver->tap(*close);
    settle();
    EXPECT_FALSE(shows(u"Getting started"_s));
    EXPECT_TRUE(shows(u"Worked"_s));
    EXPECT_TRUE(shownPeeks().isEmpty());

    // After a restart it stays away.
    view.reset();
    driver.reset();
    restart(60);
    EXPECT_TRUE(model->settings.untracked().tourDismissed);
    EXPECT_FALSE(model->tourVisible());

    // With the settings refused by the database the list still goes, and the user hears it once.
    model->updateSettings([](AppSettings& s) { s.tourDismissed = false; });
    db->write([](Connection& c) {
        c.execute(
            u"CREATE TRIGGER refuse_insert BEFORE INSERT ON users_settings BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
        c.execute(
            u"CREATE TRIGGER refuse_update BEFORE UPDATE ON users_settings BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    });
    shownPeeks();
    show();
    ASSERT_TRUE(shows(u"Getting started"_s));
    driver->tap(*driver->root().findAccessibilityLabel(u"Hide getting started"_s));
    settle();
    EXPECT_FALSE(shows(u"Getting started"_s));
    const QList<Peek> peeks = shownPeeks();
    ASSERT_EQ(peeks.size(), 1);
    const auto* message = std::get_if<Peek::Message>(&peeks.front().kind);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text.startsWith(u"Couldn't save your settings"_s)) << message->text.toStdString();
}

// Renderings for people to look at (build/gallery): an empty day, a full day with every tile, and
// the getting-started list at each step, in both colour schemes.
TEST_F(RewindTabTest, Gallery)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    // As tall as the open panel's content area; the summary as the tab finds it when shown.
    const auto save = [&](const QString& name, double height = 313) {
        ASSERT_TRUE(waitFor(model->loadRewind()));
        for (const auto scheme : {viewkit::ColorScheme::light, viewkit::ColorScheme::dark}) {
            viewkit::ViewHost host([this] {
                return viewkit::View(RewindTab {*model, notch()})
                    .padding(viewkit::EdgeInsets {8, 16, 8, 16})
                    .background(viewkit::ColorView(Palette::notchInverse));
            });
            host.setFrameClock(std::make_shared<viewkit::ManualFrameClock>(clock.now()));
            const QImage image = host.render(viewkit::RenderOptions {QSizeF(812, height), 2, scheme});
            ASSERT_FALSE(image.isNull());
            const QString file = folder + u"/rewind-"_s + name
                + (scheme == viewkit::ColorScheme::light ? u"-light.png"_s : u"-dark.png"_s);
            EXPECT_TRUE(image.save(file)) << file.toStdString();
        }
    };

    platform.idleTime.seconds = 20 * 60;
    model->start();
    leave(5 * 60);
    ASSERT_TRUE(waitFor(model->loadRewind()));
    save(u"empty-day-tour-0"_s);

    threeApps(false);
    model->systemMemory = SystemMemory {11 * quint64(gigabyte) + 400 * (quint64(1) << 20), 16 * quint64(gigabyte)};
    model->memory = {
        AppMemory {u"/usr/share/applications/org.mozilla.firefox.desktop"_s, u"Firefox"_s, 2 * quint64(gigabyte), 4}};
    model->saveScript(Script(u"S1"_s, u"Product launch video"_s, u"Hello there"_s, clock.now()));
    ASSERT_TRUE(waitFor(model->screenshotDetected(writeImage(u"Screenshot 1.png"_s), ShelfKind::screenshot)));
    pictureTheShelf();
    save(u"tour-1"_s);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(
        ClipboardContent::text(u"Meeting moved to 3pm, same room as last week — bring the slides"_s),
        u"Text Editor"_s)));
    save(u"tour-2"_s);
    model->completeTourStep(TourStep::clipboardShortcut);
    model->updateSettings([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::commandShiftV; });
    save(u"tour-3"_s);
    ASSERT_TRUE(
        waitFor(model->screenshotDetected(writeImage(u"Screenshot 2.png"_s, QColor(0x8F86F2)), ShelfKind::screenshot)));
    ASSERT_TRUE(
        waitFor(model->screenshotDetected(writeImage(u"Screenshot 3.png"_s, QColor(0xE9B949)), ShelfKind::screenshot)));
    notify(u"Chat"_s, u"Are we still on for lunch at the usual place?"_s);
    model->completeTourStep(TourStep::teleprompter);
    ASSERT_TRUE(waitFor(model->loadRewind()));
    pictureTheShelf();
    save(u"full-day"_s, 260);
}

// The whole open panel on the Rewind tab as the notch shows it, over light and dark desktops in a
// dark and a light theme.
TEST_F(RewindTabTest, GalleryOfTheOpenPanel)
{
    threeApps();
    model->systemMemory = SystemMemory {9 * quint64(gigabyte), 16 * quint64(gigabyte)};
    ASSERT_TRUE(waitFor(model->screenshotDetected(writeImage(u"Screenshot 1.png"_s), ShelfKind::screenshot)));
    ASSERT_TRUE(waitFor(model->clipboardCaptured(
        ClipboardContent::text(u"https://example.org/a/very/long/link/that/goes/on"_s), u"Firefox"_s)));
    pictureTheShelf();
    notch().open(NotchTab::rewind);
    const viewkit::Rendering rendering = draw(false, openPanel);
    EXPECT_NE(rendering.root().findText(u"Getting started"_s), nullptr);
    saveBoth(u"open-rewind"_s, openPanel);
}
