// The System tab's memory and storage views and the Apps tab on the real model: what they show,
// what clicks do, and renderings in both colour schemes under build/gallery.
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/Features/Apps/AppsTab.h"
#include "Ostrel/Features/System/StorageView.h"
#include "Ostrel/Features/System/SystemTab.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "Platform/Linux/ProcSystemMonitor.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include "ModelFixture.h"
#include "Support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QLocale>
#include <QProcess>

#include <X11/keysym.h>

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;
using viewkit::Element;

namespace {

const QString browserPath = u"/usr/share/applications/chromium.desktop"_s;
const QString editorPath = u"/usr/share/applications/org.gnome.TextEditor.desktop"_s;

AppMemory row(std::optional<QString> path, const QString& name, quint64 bytes, qint64 processes)
{
    return {std::move(path), name, bytes, processes};
}

class SystemViewsTest : public ModelTest {
protected:
    // The start's reads of today are in before a test sets figures of its own.
    SystemViewsTest()
    {
        build().start();
        settleDayReads();
    }

    void show(std::function<viewkit::View()> root, QSize size = QSize(640, 420))
    {
        view = std::make_unique<viewkit::HostingView>(std::move(root));
        view->resize(size);
        view->show();
        view->layoutNow();
        driver = std::make_unique<viewkit::ViewDriver>(*view);
    }
    void showSystemTab()
    {
        show([this] { return viewkit::View(SystemTab {*model}); });
    }
    const Element* find(const QString& text) { return driver->find(text); }
    void settle()
    {
        QCoreApplication::processEvents();
        view->layoutNow();
    }
    void browserRunning()
    {
        platform.workspace.launch({201, u"com.google.Chrome"_s, u"Chromium"_s, browserPath, true});
        platform.workspace.launch({202, u"org.gnome.TextEditor"_s, u"Text Editor"_s, editorPath, true});
    }

    std::unique_ptr<viewkit::HostingView> view;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

TEST_F(SystemViewsTest, TheMemoryListShowsTheFourteenLargestScaledToTheFirst)
{
    std::vector<AppMemory> rows;
    for (int i = 0; i < 16; ++i)
        rows.push_back(row(u"/apps/app%1.desktop"_s.arg(i), u"App %1"_s.arg(i), quint64(1600 - i * 100) << 20, 1));
    model->memory = rows;
    model->systemMemory = SystemMemory {quint64(6) << 30, quint64(16) << 30};
    showSystemTab();
    EXPECT_NE(find(u"6 GB of 16 GB in use"_s), nullptr);
    EXPECT_NE(find(u"App 13"_s), nullptr);
    EXPECT_EQ(find(u"App 14"_s), nullptr);
    EXPECT_EQ(find(u"App 15"_s), nullptr);
}

TEST_F(SystemViewsTest, NoReadingYetSaysMeasuring)
{
    showSystemTab();
    EXPECT_NE(find(u"Measuring…"_s), nullptr);
}

TEST_F(SystemViewsTest, OnlyRowsOfMoreThanTwoProcessesExpandAndOneAtATime)
{
    browserRunning();
    model->memory = std::vector<AppMemory> {row(browserPath, u"Chromium"_s, 900 << 20, 12),
        row(editorPath, u"Text Editor"_s, 300 << 20, 3), row(u"/apps/pair.desktop"_s, u"Pair"_s, 200 << 20, 2),
        row(std::nullopt, u"System & background"_s, 100 << 20, 40)};
    showSystemTab();
    // Two processes: a count line, no chevron; the background row: neither chevron nor quit.
    EXPECT_NE(find(u"2 processes"_s), nullptr);
    EXPECT_EQ(driver->root().findAll([](const Element& e) { return e.info.symbol == u"chevron.down"_s; }).size(), 2u);

    driver->tap(*find(u"System & background"_s));
    driver->tap(*find(u"Pair"_s));
    settle();
    EXPECT_FALSE(model->expandedMemoryApp().untracked());

    driver->tap(*find(u"Chromium"_s));
    settle();
    EXPECT_EQ(model->expandedMemoryApp().untracked(), browserPath);
    EXPECT_NE(find(u"Looking inside…"_s), nullptr);
    driver->tap(*find(u"Text Editor"_s));
    settle();
    EXPECT_EQ(model->expandedMemoryApp().untracked(), editorPath);
    driver->tap(*find(u"Text Editor"_s));
    settle();
    EXPECT_FALSE(model->expandedMemoryApp().untracked());
}

TEST_F(SystemViewsTest, TheBreakdownWordsTabsForBrowsersAndWindowsForTheRest)
{
    browserRunning();
    // Five tab processes of 600 MB in all, the biggest 300 MB, and one GPU process.
    const std::vector<ProcessSample> samples {{1, 300 << 20, ProcessRole::tabs}, {2, 75 << 20, ProcessRole::tabs},
        {3, 75 << 20, ProcessRole::tabs}, {4, 75 << 20, ProcessRole::tabs}, {5, 75 << 20, ProcessRole::tabs},
        {6, 200 << 20, ProcessRole::gpu}};
    platform.systemMonitor.script([&](auto& s) {
        s.breakdowns.insert(browserPath, samples);
        s.breakdowns.insert(editorPath, samples);
    });
    struct Case {
        AppMemory app;
        QString tabs;
        QString biggest;
        bool hint;
    };
    for (const Case& c :
        {Case {row(browserPath, u"Chromium"_s, 900 << 20, 6), u"Tabs & web pages"_s, u"biggest tab 300 MB"_s, true},
            Case {row(editorPath, u"Text Editor"_s, 900 << 20, 6), u"Windows & views"_s, u"biggest window 300 MB"_s,
                false}}) {
        model->memory = std::vector<AppMemory> {c.app};
        model->setExpandedMemoryApp(c.app.bundlePath);
        ASSERT_TRUE(waitUntil([&] { return !model->processBreakdown.untracked().empty(); }));
        showSystemTab();
        EXPECT_NE(find(c.tabs), nullptr) << c.tabs.toStdString();
        EXPECT_NE(find(c.biggest), nullptr) << c.biggest.toStdString();
        EXPECT_NE(find(u"×5"_s), nullptr);
        EXPECT_EQ(find(u"To see which tab, extension or profile it is:"_s) != nullptr, c.hint);
    }
    // One tab process: no biggest text.
    model->processBreakdown = std::vector<RoleUsage> {{ProcessRole::tabs, 600 << 20, 1, 600 << 20}};
    settle();
    EXPECT_EQ(find(u"biggest window 600 MB"_s), nullptr);
}

// The browser comes to the front first; its own shortcut then opens the Task Manager. Anything
// that cannot be done is told in a message.
TEST_F(SystemViewsTest, PerTabDetailsOpenTheBrowsersOwnTaskManager)
{
    browserRunning();
    platform.systemMonitor.script([&](auto& s) {
        s.breakdowns.insert(browserPath, {{1, 300 << 20, ProcessRole::tabs}});
    });
    const AppMemory browser = row(browserPath, u"Chromium"_s, 900 << 20, 6);
    model->memory = std::vector<AppMemory> {browser};
    model->setExpandedMemoryApp(browserPath);
    ASSERT_TRUE(waitUntil([&] { return !model->processBreakdown.untracked().empty(); }));
    showSystemTab();
    const QString refused
        = u"Chromium has no Task Manager menu item. Try More tools › Task manager in its menu, or Shift+Esc."_s;
    const auto message = [&]() -> QString {
        const auto* shown
            = model->peek.untracked() ? std::get_if<Peek::Message>(&model->peek.untracked()->kind) : nullptr;
        return shown ? shown->text : QString();
    };
    driver->tap(*find(u"Per-tab details in Chromium"_s));
    ASSERT_TRUE(waitUntil([&] { return !platform.syntheticKeys.presses.isEmpty(); }));
    EXPECT_EQ(platform.workspace.frontmostApplication()->processIdentifier, 201);
    EXPECT_EQ(
        platform.syntheticKeys.presses, QList<platform::FakeSyntheticKeys::Press>({{XK_Escape, Qt::ShiftModifier}}));
    EXPECT_NE(message(), refused);

    struct Case {
        const char* what;
        AppMemory app;
        bool keys;
    };
    for (const Case& c : {Case {"no synthetic input", browser, false},
             Case {"not running", row(u"/apps/gone.desktop"_s, u"Chromium"_s, 1, 3), true},
             Case {"not a browser", row(editorPath, u"Chromium"_s, 1, 3), true}}) {
        platform.syntheticKeys.available = c.keys;
        model->peek = std::nullopt;
        model->openTaskManager(c.app);
        EXPECT_TRUE(waitUntil([&] { return message() == refused; })) << c.what;
        EXPECT_EQ(platform.syntheticKeys.presses.size(), 1) << c.what;
    }
}

TEST_F(SystemViewsTest, TheQuitSlotFollowsHoverAndTheQuitState)
{
    browserRunning();
    const AppMemory browser = row(browserPath, u"Chromium"_s, 900 << 20, 1);
    model->memory = std::vector<AppMemory> {browser, row(std::nullopt, u"System & background"_s, 100 << 20, 40)};
    showSystemTab();
    EXPECT_EQ(find(u"Quit"_s), nullptr);
    driver->hover(*find(u"System & background"_s));
    settle();
    EXPECT_EQ(find(u"Quit"_s), nullptr);
    driver->hover(*find(u"Chromium"_s));
    settle();
    ASSERT_NE(find(u"Quit"_s), nullptr);
    driver->tap(*find(u"Quit"_s));
    settle();
    EXPECT_EQ(platform.workspace.terminateRequests, QList<pid_t> {201});
    EXPECT_NE(find(u"Quitting…"_s), nullptr);

    driver->leave();
    model->quitting.modify([](auto& states) { states.insert(browserPath, QuitState::notResponding); });
    settle();
    ASSERT_NE(find(u"Force Quit"_s), nullptr);
    // The pill is wider than its slot: it moves the size aside rather than covering it.
    const QRectF size = find(ByteCountText::memory(qint64(900) << 20, QLocale()))->frameIn(QString());
    const Element* pill = find(u"Force Quit"_s);
    while (pill && !pill->info->interaction.tap)
        pill = pill->parent();
    ASSERT_NE(pill, nullptr);
    const QRectF forceQuit = pill->frameIn(QString());
    EXPECT_LE(size.right(), forceQuit.left() - 10);
    EXPECT_LE(forceQuit.right(), view->width());
    driver->tap(*find(u"Force Quit"_s));
    settle();
    EXPECT_TRUE(model->quitting.untracked().isEmpty());
    // The processes are read and ended off the main thread: both read /proc.
    EXPECT_TRUE(waitUntil([&] { return platform.processSignals.killed() == QList<pid_t> {201}; }));
    EXPECT_NE(platform.processSignals.senderThread(), QThread::currentThread());
}

TEST_F(SystemViewsTest, StorageWithoutAReportOffersAScan)
{
    model->systemMode = SystemMode::storage;
    platform.systemMonitor.script([](auto& s) { s.holdScans = true; });
    showSystemTab();
    EXPECT_NE(find(u"See which folders take up space"_s), nullptr);
    driver->tap(*find(u"Scan storage"_s));
    settle();
    EXPECT_NE(find(u"Measuring folders…"_s), nullptr);
    EXPECT_EQ(find(u"Scan storage"_s), nullptr);
    platform.systemMonitor.release();
    ASSERT_TRUE(waitUntil([&] { return !model->storageScanning.untracked(); }));
}

TEST_F(SystemViewsTest, StorageDrillsOneLevelAndRescanGoesHome)
{
    StorageReport report;
    report.volumeTotal = 494'000'000'000;
    report.volumeAvailable = 249'000'000'000;
    report.folders = {{u"/h/Videos"_s, u"Videos"_s, 9'000'000, {{u"/h/Videos/Trips"_s, u"Trips"_s, 8'000'000, {}}}},
        {u"/h/Documents"_s, u"Files in Documents"_s, 0, {}}};
    report.skipped = {u".mozilla"_s};
    model->storage = report;
    model->systemMode = SystemMode::storage;
    showSystemTab();
    EXPECT_NE(find(u"245 GB used · 249 GB free"_s), nullptr);
    EXPECT_EQ(StorageView::usedHelp(245.0 / 494), u"49% of your disk is used"_s);
    EXPECT_EQ(StorageView::usedHelp(0), u"0% of your disk is used"_s);
    EXPECT_NE(
        driver->root().find([](const Element& e) { return e.info->help == u"49% of your disk is used"_s; }), nullptr);
    EXPECT_NE(find(u"Other apps' private data isn't counted, so nothing of theirs is read."_s), nullptr);

    driver->tap(*find(u"Files in Documents"_s)); // no children: nothing opens
    settle();
    EXPECT_NE(find(u"Videos"_s), nullptr);
    EXPECT_EQ(find(u"Trips"_s), nullptr);

    driver->tap(*find(u"Videos"_s));
    settle();
    EXPECT_NE(find(u"Trips"_s), nullptr);
    EXPECT_NE(find(u"Show in Folder"_s), nullptr);
    EXPECT_EQ(find(u"Other apps' private data isn't counted, so nothing of theirs is read."_s), nullptr);
    driver->tap(*find(u"Trips"_s)); // one level deep only
    settle();
    EXPECT_NE(find(u"Trips"_s), nullptr);

    platform.systemMonitor.script([](auto& s) { s.holdScans = true; });
    driver->tap(*find(u"Rescan"_s));
    settle();
    EXPECT_EQ(find(u"Trips"_s), nullptr);
    EXPECT_NE(find(u"Scanning…"_s), nullptr);
    platform.systemMonitor.release();
    ASSERT_TRUE(waitUntil([&] { return !model->storageScanning.untracked(); }));
}

// Each folder's icon is asked of the desktop once: redrawing a row (a hover) draws what it got.
TEST_F(SystemViewsTest, StorageRowsAskForTheirFolderIconOnce)
{
    const auto filled = [](QColor colour) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return QIcon(QPixmap::fromImage(image));
    };
    StorageReport report;
    report.volumeTotal = 1000;
    report.folders = {{u"/icons/Pictures"_s, u"Pictures"_s, 600, {}}, {u"/icons/Plain"_s, u"Plain"_s, 400, {}}};
    platform.workspace.icons.insert(u"/icons/Pictures"_s, filled(Qt::blue));
    model->storage = report;
    model->systemMode = SystemMode::storage;
    showSystemTab();
    const auto iconColour = [&](const QString& name) {
        // The icon sits 10 points before the name, 18 points wide.
        const QRectF text = find(name)->frame();
        return view->grab().toImage().pixelColor(QPoint(int(text.left() - 19), int(text.center().y())));
    };
    EXPECT_EQ(iconColour(u"Pictures"_s), QColor(Qt::blue));
    EXPECT_NE(driver->root().findSymbol(u"folder"_s), nullptr) << "a folder the desktop has no icon for";

    platform.workspace.icons.insert(u"/icons/Pictures"_s, filled(Qt::red));
    driver->hover(*find(u"Pictures"_s));
    settle();
    EXPECT_EQ(iconColour(u"Pictures"_s), QColor(Qt::blue));
}

// A real scan of a known tree, shown with the sizes `du` gives for the files of each folder (the
// scan counts files, not the folders' own blocks).
TEST_F(SystemViewsTest, StorageRowsMatchDuForAKnownTree)
{
    const auto write = [&](const QString& relative, int bytes) {
        QDir(home.path()).mkpath(QFileInfo(home.filePath(relative)).path());
        QFile file(home.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    };
    const QHash<QString, QStringList> folders {
        {u"Music"_s, {u"Music/Live/set.flac"_s, u"Music/cover.jpg"_s}}, {u"Projects"_s, {u"Projects/notes.txt"_s}}};
    write(u"Music/Live/set.flac"_s, 300'000);
    write(u"Music/cover.jpg"_s, 20'000);
    write(u"Projects/notes.txt"_s, 5'000);

    const platform::ProcSystemMonitor monitor(platform.workspace);
    model->storage = monitor.scanStorage(home.path(), clock.now(), false, [] { return false; });
    model->systemMode = SystemMode::storage;
    showSystemTab();
    for (auto folder = folders.begin(); folder != folders.end(); ++folder) {
        QStringList arguments {u"-c"_s, u"-B1"_s};
        for (const QString& file : folder.value())
            arguments.append(home.filePath(file));
        QProcess du;
        du.start(u"du"_s, arguments);
        ASSERT_TRUE(du.waitForFinished());
        const QList<QByteArray> lines = du.readAllStandardOutput().trimmed().split('\n');
        const qint64 bytes = lines.last().split('\t').first().toLongLong();
        ASSERT_GT(bytes, 0);
        EXPECT_NE(find(ByteCountText::file(bytes, QLocale())), nullptr) << folder.key().toStdString() << " " << bytes;
    }
}

TEST_F(SystemViewsTest, TheAppsTabCountsEveryRecordAndListsTwelve)
{
    show([this] { return viewkit::View(AppsTab {*model}); });
    EXPECT_NE(find(u"0 apps · 0 switches"_s), nullptr);
    EXPECT_NE(find(u"Switch between apps and they'll show up here."_s), nullptr);

    QList<AppUsageRecord> usage;
    for (int i = 0; i < 15; ++i)
        usage.append(
            {day().key(), u"app.%1"_s.arg(i), u"App %1"_s.arg(i), std::nullopt, i + 1, 0, 600 - i * 10, at(9, 0)});
    model->usage = usage;
    settle();
    EXPECT_NE(find(u"15 apps · 120 switches"_s), nullptr);
    EXPECT_NE(find(u"App 11"_s), nullptr);
    EXPECT_EQ(find(u"App 12"_s), nullptr);
    EXPECT_NE(driver->root().findAccessibilityLabel(u"App 0: opened 1 times, 10m in front"_s), nullptr);
}

// The three views as the open panel shows them (780 wide, its content inset by 16), in both colour schemes.
TEST_F(SystemViewsTest, Gallery)
{
    browserRunning();
    model->memory = std::vector<AppMemory> {row(browserPath, u"Chromium"_s, quint64(2900) << 20, 14),
        row(editorPath, u"Text Editor with a rather long window name"_s, 640 << 20, 3),
        row(u"/apps/terminal.desktop"_s, u"Terminal"_s, 210 << 20, 2),
        row(std::nullopt, u"System & background"_s, quint64(1800) << 20, 96)};
    model->systemMemory = SystemMemory {quint64(9) << 30, quint64(16) << 30};
    model->setExpandedMemoryApp(browserPath);
    model->processBreakdown = std::vector<RoleUsage> {{ProcessRole::tabs, quint64(1700) << 20, 9, 420 << 20},
        {ProcessRole::gpu, 600 << 20, 1, 600 << 20}, {ProcessRole::extensions, 300 << 20, 3, 140 << 20},
        {ProcessRole::main, 300 << 20, 1, 300 << 20}};
    model->quitting.modify([](auto& states) { states.insert(editorPath, QuitState::notResponding); });

    StorageReport report;
    report.volumeTotal = 494'000'000'000;
    report.volumeAvailable = 149'000'000'000;
    report.folders
        = {{u"/h/Videos"_s, u"Videos"_s, 84'000'000'000, {}}, {u"/h/Downloads"_s, u"Downloads"_s, 21'500'000'000, {}},
            {u"/h/Projects"_s, u"Projects"_s, 9'200'000'000, {{u"/h/Projects/a"_s, u"a"_s, 1, {}}}},
            {u"/h/Documents"_s, u"Files in Documents"_s, 310'000'000, {}}};
    report.skipped = {u".mozilla"_s};
    model->storage = report;

    QList<AppUsageRecord> usage {{day().key(), u"firefox"_s, u"Firefox"_s, std::nullopt, 14, 1, 5400, at(11, 0)},
        {day().key(), u"editor"_s, u"Text Editor with a long name"_s, std::nullopt, 9, 1, 2700, at(11, 0)}};
    model->usage = usage;
    model->timeline
        = QList<AppInterval> {{u"1"_s, day().key(), u"firefox"_s, u"Firefox"_s, std::nullopt, at(9, 30), at(10, 15)},
            {u"2"_s, day().key(), u"editor"_s, u"Text Editor"_s, std::nullopt, at(10, 15), at(11, 0)}};

    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    for (const auto scheme : {viewkit::ColorScheme::light, viewkit::ColorScheme::dark}) {
        const QString theme = scheme == viewkit::ColorScheme::light ? u"light"_s : u"dark"_s;
        for (const auto& [name, mode, isApps] : {std::tuple {u"monitor-memory"_s, SystemMode::memory, false},
                 std::tuple {u"monitor-storage"_s, SystemMode::storage, false},
                 std::tuple {u"monitor-apps"_s, SystemMode::memory, true}}) {
            model->systemMode = mode;
            const viewkit::View tab = isApps ? viewkit::View(AppsTab {*model}) : viewkit::View(SystemTab {*model});
            const viewkit::Rendering shot = viewkit::render(
                tab.padding(viewkit::EdgeInsets {8, 16, 8, 16}).background(viewkit::ColorView(Palette::notchInverse)),
                viewkit::RenderOptions {QSizeF(780, 360), 2, scheme});
            ASSERT_FALSE(shot.image.isNull());
            EXPECT_TRUE(shot.image.save(folder + u'/' + name + u'-' + theme + u".png"_s));
        }
    }
}

} // namespace
