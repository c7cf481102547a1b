// Start-up of the whole application on the in-memory platform, in a temporary home.
#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/Features/MainWindow/MainWindow.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/MenuBar/StatusItemController.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Database/Connection.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Tracking/ActivityStore.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Support/EventLoop.h"
#include "Support/TemporaryHome.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingWindow.h"
#include "ViewKit/ReduceMotion.h"
#include "ViewKit/ViewDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSystemTrayIcon>

namespace {

using ostrel::AppLifecycle;

class AppLifecycleTest : public testing::Test {
protected:
    testsupport::TemporaryHome home;
    platform::FakePlatform platform;
    platform::MemorySecretStore secrets;
    ostrel::FakeDialogs dialogs;
    ostrel::ManualClock clock {QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc(), 1000};
};

struct DefaultsCase {
    const char* name;
    QVariantHash standard;
    QVariantHash oldSuite;
    QVariantHash expected;
};

void PrintTo(const DefaultsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DefaultsCopy : public AppLifecycleTest, public testing::WithParamInterface<DefaultsCase> { };

TEST_P(DefaultsCopy, CopiesOnlyWhatTheStandardDefaultsLack)
{
    const DefaultsCase& c = GetParam();
    std::unique_ptr<platform::UserDefaults> old = platform.userDefaults.suite(QStringLiteral("app.ostrel.mac"));
    for (auto it = c.standard.begin(); it != c.standard.end(); ++it)
        platform.userDefaults.setValue(it.key(), it.value());
    for (auto it = c.oldSuite.begin(); it != c.oldSuite.end(); ++it)
        old->setValue(it.key(), it.value());

    AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());

    for (const QString& key :
        {QStringLiteral("appTheme"), QStringLiteral("accentColor"), QStringLiteral("permissions.askedFolders")})
        EXPECT_EQ(platform.userDefaults.value(key),
            c.expected.contains(key) ? std::optional(c.expected.value(key)) : std::nullopt)
            << c.name << ": " << key.toStdString();
    EXPECT_TRUE(platform.userDefaults.boolean(QStringLiteral("migratedFromOstrel")));

    // Once copied, never again: a later start ignores what the old suite holds by then.
    old->setValue(QStringLiteral("permissions.askedFolders"), QStringList {QStringLiteral("Desktop")});
    platform.userDefaults.remove(QStringLiteral("appTheme"));
    AppLifecycle next(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(next.applicationDidFinishLaunching());
    EXPECT_FALSE(platform.userDefaults.contains(QStringLiteral("appTheme")));
    EXPECT_EQ(platform.userDefaults.contains(QStringLiteral("permissions.askedFolders")),
        c.expected.contains(QStringLiteral("permissions.askedFolders")));
}

const QString theme = QStringLiteral("appTheme");
const QString accent = QStringLiteral("accentColor");
const QString folders = QStringLiteral("permissions.askedFolders");

INSTANTIATE_TEST_SUITE_P(Cases, DefaultsCopy,
    testing::Values(
        DefaultsCase {"first start", {}, {{theme, "paper"}, {accent, "moss"}}, {{theme, "paper"}, {accent, "moss"}}},
        DefaultsCase {"theme already chosen", {{theme, "graphite"}}, {{theme, "paper"}, {accent, "moss"}},
            {{theme, "graphite"}, {accent, "moss"}}},
        DefaultsCase {"asked folders", {}, {{folders, QStringList {QStringLiteral("Downloads")}}},
            {{folders, QStringList {QStringLiteral("Downloads")}}}},
        DefaultsCase {"no old suite values", {}, {}, {}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(AppLifecycleTest, ADatabaseThatCannotOpenIsReportedAndStopsStartUp)
{
    // A file where the data folder belongs: nothing can be created inside it.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral(".local/share"))));
    QFile blocker(home.filePath(QStringLiteral(".local/share/Tavrin")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    EXPECT_FALSE(lifecycle.applicationDidFinishLaunching());
    EXPECT_EQ(lifecycle.model(), nullptr);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(dialogs.warnings.first().message, QStringLiteral("Tavrin couldn't open its database"));
    EXPECT_TRUE(dialogs.warnings.first().details.contains(QStringLiteral("a file is in the way")))
        << dialogs.warnings.first().details.toStdString();
}

TEST_F(AppLifecycleTest, ADamagedDatabaseIsReplacedAndTheUserToldWhereTheOldFileIs)
{
    const QString file = ostrel::DatabaseManager::defaultDirectory() + QStringLiteral("/ostrel.sqlite");
    ostrel::DatabaseManager::open(file).reset();
    {
        // Garbage over the first page: the file no longer reads as a database at all.
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
        raw.write(QByteArray(4096, '\x5a'));
    }

    AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching()) << "start-up goes on with the fresh database";
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(dialogs.warnings.first().message, QStringLiteral("Tavrin's database was damaged"));
    const QStringList kept = QDir(QFileInfo(file).path()).entryList({QStringLiteral("ostrel.sqlite.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(dialogs.warnings.first().details.contains(QFileInfo(file).path() + u'/' + kept.first()))
        << dialogs.warnings.first().details.toStdString();
    ASSERT_TRUE(lifecycle.model());
    EXPECT_TRUE(lifecycle.model()->tracker.untracked().isPresent()) << "tracking runs on the fresh database";
    lifecycle.applicationWillTerminate();
}

TEST_F(AppLifecycleTest, ADatabaseOfANewerVersionIsRefusedWithItsReasonAndLeftAsItIs)
{
    const QString file = ostrel::DatabaseManager::defaultDirectory() + QStringLiteral("/ostrel.sqlite");
    ostrel::DatabaseManager::open(file)->write([](ostrel::Connection& c) {
        c.execute(QStringLiteral("INSERT INTO schema_migrations (name) VALUES ('v9_renamed_columns')"));
    });
    const auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());

    AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    EXPECT_FALSE(lifecycle.applicationDidFinishLaunching());
    EXPECT_EQ(lifecycle.model(), nullptr);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(dialogs.warnings.first().message, QStringLiteral("Tavrin couldn't open its database"));
    EXPECT_TRUE(dialogs.warnings.first().details.startsWith(
        QStringLiteral("The database was written by a newer version of Tavrin")))
        << dialogs.warnings.first().details.toStdString();
    EXPECT_EQ(bytes(), before) << "the newer database was written";
}

TEST_F(AppLifecycleTest, StartUpRecordsTheDayAndQuittingWritesTheOpenSession)
{
    const platform::RunningApplication editor {101, QStringLiteral("org.gnome.TextEditor"),
        QStringLiteral("Text Editor"), QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop"), true};
    platform.workspace.activate(editor);
    platform.idleTime.seconds = 1;

    auto lifecycle = std::make_unique<AppLifecycle>(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle->applicationDidFinishLaunching());
    ostrel::AppModel& model = *lifecycle->model();
    // The first tick ran at once: the user is at work.
    ASSERT_TRUE(model.tracker.untracked().current());
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral(".local/share/Tavrin/ostrel.sqlite"))));
    ASSERT_NE(lifecycle->statusItem(), nullptr);
    // The tray item, made before the model started, comes to show the session the start began.
    EXPECT_TRUE(waitUntil(
        [&] { return lifecycle->statusItem()->item()->toolTip().startsWith(QStringLiteral("Tavrin, working ")); }));

    // System events reach the model through start-up's observers.
    const platform::RunningApplication browser {102, QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"),
        QStringLiteral("/usr/share/applications/firefox.desktop"), true};
    clock.advance(30);
    model.tick();
    platform.workspace.activate(browser);
    EXPECT_EQ(model.openInterval()->app.bundleId, QStringLiteral("org.mozilla.firefox"));
    clock.advance(60);
    model.tick();
    lifecycle->applicationWillTerminate();

    auto db = ostrel::DatabaseManager::open(home.filePath(QStringLiteral(".local/share/Tavrin/ostrel.sqlite")));
    const ostrel::LocalDay today(clock.now(), clock.calendar());
    const QList<ostrel::WorkSessionRecord> sessions = ostrel::ActivityStore(*db).sessions(today);
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions.first().endReason, QStringLiteral("quit"));
    const QList<ostrel::AppInterval> intervals
        = ostrel::ActivityStore(*db).intervals(today.startDate(clock.calendar()), today.endDate(clock.calendar()));
    QStringList fronts;
    for (const ostrel::AppInterval& interval : intervals)
        fronts << interval.bundleId;
    EXPECT_EQ(fronts, (QStringList {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("org.mozilla.firefox")}));

    // The next start restores today's worked time from the stored session.
    lifecycle.reset();
    clock.advance(600);
    platform.idleTime.seconds = 1;
    AppLifecycle next(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(next.applicationDidFinishLaunching());
    // The first sample found the user one second into their work.
    EXPECT_NEAR(next.model()->dayStats.untracked().totalActiveSeconds, 90, 1);
}

TEST_F(AppLifecycleTest, SleepAndLockEndTheSessionWithTheirReasons)
{
    // Each case sends its signal through a function: GCC 12 with the sanitizers reads an uninitialised
    // object pointer when a signal is emitted through a member pointer.
    struct Case {
        void (*send)(platform::SystemEvents&);
        QString reason;
    };
    const Case cases[] {{[](platform::SystemEvents& events) { emit events.willSleep(); }, QStringLiteral("sleep")},
        {[](platform::SystemEvents& events) { emit events.sessionLocked(); }, QStringLiteral("locked")}};
    for (const auto& [send, reason] : cases) {
        platform.idleTime.seconds = 1;
        AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
        ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
        ASSERT_TRUE(lifecycle.model()->tracker.untracked().current());
        clock.advance(60);
        send(platform.systemEvents);
        EXPECT_FALSE(lifecycle.model()->tracker.untracked().current()) << reason.toStdString();
        lifecycle.model()->waitForWrites();
        const QList<ostrel::WorkSessionRecord> sessions
            = lifecycle.model()->activity().sessions(lifecycle.model()->today.untracked());
        ASSERT_FALSE(sessions.isEmpty());
        EXPECT_EQ(sessions.last().endReason, reason);
        clock.advance(3600);
    }
}

TEST_F(AppLifecycleTest, AFinishedWelcomeKeepsTheLoginItemOnlyWhenAskedFor)
{
    for (const bool openAtLogin : {false, true}) {
        testsupport::TemporaryHome fresh;
        platform::FakePlatform services;
        {
            auto db = ostrel::DatabaseManager::open(
                ostrel::DatabaseManager::defaultDirectory() + QStringLiteral("/ostrel.sqlite"));
            ostrel::SettingsStore store(*db, clock, secrets);
            ostrel::AppSettings settings = store.loadSettings();
            settings.welcomeCompleted = true;
            settings.openAtLogin = openAtLogin;
            store.save(settings);
        }
        AppLifecycle lifecycle(services.services(), clock, secrets, dialogs);
        ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
        // A reading asked now ends after the registration asked for at the start.
        platform::LoginItem& item = services.services().loginItem();
        ASSERT_TRUE(waitFor(item.refresh()));
        EXPECT_EQ(item.isEnabled(), openAtLogin);
        EXPECT_EQ(services.loginItem.isEnabled(), openAtLogin);
    }
}

// One icon store reaches every window: the overview shows the front application by its icon, and
// the store may look icons up online exactly while the setting allows it.
TEST_F(AppLifecycleTest, ApplicationsShowWithTheirIconsAndLookupsFollowTheSetting)
{
    const QString path = QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop");
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(Qt::red);
    platform.workspace.icons.insert(path, QIcon(QPixmap::fromImage(red)));
    platform.workspace.activate(
        {101, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), path, true});
    platform.idleTime.seconds = 1;
    AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    ostrel::AppModel& model = *lifecycle.model();
    clock.advance(120);
    model.tick();

    lifecycle.showApp(ostrel::AppPage::overview);
    ASSERT_TRUE(lifecycle.mainWindow());
    viewkit::ViewDriver driver(lifecycle.mainWindow()->window());
    ASSERT_TRUE(waitUntil([&] { return driver.find(QStringLiteral("Text Editor")) != nullptr; }));
    // The name's row: the nearest enclosing element with a tile, the icon or its letter.
    const viewkit::Element* row = driver.find(QStringLiteral("Text Editor"));
    while (row && !row->findKind(QStringLiteral("Image")) && !row->findText(QStringLiteral("T")))
        row = row->parent();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->findKind(QStringLiteral("Image")));
    EXPECT_FALSE(row->findText(QStringLiteral("T"))) << "a letter tile in place of the icon";

    EXPECT_FALSE(model.icons().onlineLookups());
    model.updateSettings([](ostrel::AppSettings& s) { s.notificationIconLookups = true; });
    EXPECT_TRUE(model.icons().onlineLookups());
    lifecycle.applicationWillTerminate();
}

TEST_F(AppLifecycleTest, TheStartsGreetingReachesTheMascotAndTheTrayOpensTheNotchOnRewind)
{
    platform.idleTime.seconds = 1;
    AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    // The first tick's greeting shows in the notch, and the mascot waves with it.
    EXPECT_TRUE(waitUntil([&] { return lifecycle.mascot()->state().emote.untracked() == QStringLiteral("👋"); }));

    ostrel::NotchController& notch = *lifecycle.notch();
    notch.setMode(ostrel::NotchMode::closed());
    lifecycle.model()->tab = ostrel::NotchTab::today;
    emit lifecycle.statusItem()->item()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(notch.state().mode.untracked(), ostrel::NotchMode::open());
    EXPECT_EQ(lifecycle.model()->tab.untracked(), ostrel::NotchTab::rewind);
    emit lifecycle.statusItem()->item()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(notch.state().mode.untracked(), ostrel::NotchMode::closed());
    lifecycle.applicationWillTerminate();
}

TEST_F(AppLifecycleTest, TheVolumeKeysShowTheirLevelInTheNotchFromStartUp)
{
    platform.idleTime.seconds = 1;
    AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    ASSERT_TRUE(platform.mediaKeys.isGrabbed(platform::MediaKey::VolumeUp));
    ASSERT_TRUE(platform.mediaKeys.press(platform::MediaKey::VolumeUp));
    EXPECT_GT(*platform.outputVolume.volumeLevel, 0.5f);
    const std::optional<ostrel::Peek> peek = lifecycle.model()->peek.untracked();
    ASSERT_TRUE(peek);
    EXPECT_TRUE(peek->is<ostrel::Peek::Level>());
    lifecycle.applicationWillTerminate();
}

} // namespace

TEST_F(AppLifecycleTest, ViewsFollowTheDesktopsMotionSettingFromStartUp)
{
    platform.idleTime.seconds = 1;
    platform.motionPreference.set(true);
    {
        AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
        ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
        EXPECT_TRUE(viewkit::desktopReducesMotion()) << "the setting at start-up";
        platform.motionPreference.set(false);
        EXPECT_FALSE(viewkit::desktopReducesMotion()) << "a change while Tavrin runs";
        platform.motionPreference.set(true);
        EXPECT_TRUE(viewkit::desktopReducesMotion());
        lifecycle.applicationWillTerminate();
    }
    platform.motionPreference.set(false);
    viewkit::setDesktopReducesMotion(false);
}
