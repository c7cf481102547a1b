// Construction, start, settings updates, the getting-started steps and the model's own fields.
#include "ModelFixture.h"

#include "Observation/Observation.h"
#include "OstrelCore/Database/Connection.h"
#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Scripts/ScriptStore.h"
#include "OstrelCore/Tracking/ActivityStore.h"

#include "Support/DamagedDatabase.h"
#include "Support/EventLoop.h"

#include <QFile>

#include <limits>

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;

namespace {

class ModelStartTest : public ModelTest {
protected:
    // How many times `read`'s observable fields announced a change while `act` ran.
    int notifications(const std::function<void()>& read, const std::function<void()>& act)
    {
        int count = 0;
        viewkit::Observation pending;
        std::function<void()> observe = [&] {
            pending = viewkit::withObservationTracking(read, [&] {
                ++count;
                observe();
            });
        };
        observe();
        act();
        pending.cancel();
        return count;
    }

    void storeSession(const LocalDay& day)
    {
        ActivityStore store(*db);
        const QDateTime start = day.startDate(clock.calendar()).addSecs(9 * 3600);
        const WorkTracker::Session session {u"S-"_s + day.key(), day.key(), start, start.addSecs(60), 60};
        store.save(session);
        store.end(session, start.addSecs(60), WorkTracker::EndReason::away);
        NotificationStore(*db).add(
            {std::nullopt, u"Mail, hello on "_s + day.key(), u"Hello"_s, std::nullopt, std::nullopt}, std::nullopt,
            start, clock.calendar());
    }
};

} // namespace

// The first launch sees one input (the launch itself) and then nobody at the keyboard until the
// away limit: the session that input began ends where it began and is not kept.
TEST_F(ModelStartTest, ALaunchFollowedByNoInputStoresNoSession)
{
    platform.idleTime.seconds = 2;
    build().start();
    ASSERT_EQ(storedSessions().size(), 1) << "saved as it begins";
    leave(double(model->settings.untracked().awayMinutes) * 60 + 60);
    EXPECT_TRUE(storedSessions().isEmpty());
    EXPECT_FALSE(model->tracker.untracked().isPresent());

    // Work after that is a session of its own, stored as usual.
    work(120);
    model->stop();
    ASSERT_EQ(storedSessions().size(), 1);
    EXPECT_GT(storedSessions().first().activeSeconds, 0);
}

TEST_F(ModelStartTest, TheOldClipboardShortcutMovesToTheDoublePressOnce)
{
    SettingsStore(*db, clock, secrets).save([] {
        AppSettings s;
        s.clipboardShortcut = ClipboardShortcut::commandShiftV;
        return s;
    }());
    build().start();
    EXPECT_EQ(model->settings.untracked().clipboardShortcut, ClipboardShortcut::doubleCommandV);
    EXPECT_EQ(model->settingsStore().loadSettings().clipboardShortcut, ClipboardShortcut::doubleCommandV);
    EXPECT_EQ(model->settingsStore().string(u"migrated_double_cmd_v"_s), u"1"_s);

    model->updateSettings([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::commandShiftV; });
    restart(60);
    EXPECT_EQ(model->settings.untracked().clipboardShortcut, ClipboardShortcut::commandShiftV) << "the user's choice";
}

TEST_F(ModelStartTest, StartPrunesWhatIsOlderThanTheHistoryAndCountsTodaysNotifications)
{
    clock.set(QDateTime(QDate(2024, 3, 31), QTime(12, 0), QTimeZone::utc()));
    const Calendar calendar = clock.calendar();
    const LocalDay today(clock.now(), calendar);
    for (const char* key : {"2024-02-29", "2024-03-01", "2024-03-31"})
        storeSession(LocalDay(QString::fromUtf8(key)));

    build().start();
    ActivityStore store(*db);
    EXPECT_TRUE(store.sessions(LocalDay(u"2024-02-29"_s)).isEmpty());
    EXPECT_EQ(store.sessions(LocalDay(u"2024-03-01"_s)).size(), 1);
    const QDateTime from = LocalDay(u"2024-02-01"_s).startDate(calendar);
    EXPECT_EQ(model->notificationStore().notifications(from, clock.now(), std::nullopt, QString()).size(), 2);
    settleDayReads();
    EXPECT_EQ(model->notificationsToday.untracked(), 1);
    EXPECT_EQ(today.key(), u"2024-03-31"_s);
}

TEST_F(ModelStartTest, AHistoryOfNoDaysNeverPrunesToday)
{
    storeSession(day(0));
    build();
    model->updateSettings([](AppSettings& s) { s.historyDays = -3; });
    model->start();
    EXPECT_FALSE(storedSessions().isEmpty());
}

TEST_F(ModelStartTest, AHugeHistoryKeepsEverything)
{
    const LocalDay longAgo(u"1990-01-01"_s);
    for (const qint64 days : {qint64(1'000'000'000'000), std::numeric_limits<qint64>::max(), qint64(40'000)}) {
        SCOPED_TRACE(days);
        eraseStore();
        for (const LocalDay& kept : {longAgo, day(-1), day(0)})
            storeSession(kept);
        build();
        model->updateSettings([&](AppSettings& s) { s.historyDays = days; });
        model->start();
        ActivityStore store(*db);
        for (const LocalDay& kept : {longAgo, day(-1), day(0)})
            EXPECT_EQ(store.sessions(kept).size(), 1) << qPrintable(kept.key());
        const QDateTime from = longAgo.startDate(clock.calendar());
        EXPECT_EQ(
            model->notificationStore().notifications(from, clock.now().addDays(1), std::nullopt, QString()).size(), 3);
        EXPECT_LT(model->oldestDay(), day(-1));
    }
}

TEST_F(ModelStartTest, StartMovesKeysAnOlderBuildKeptInTheTableToTheKeyring)
{
    db->write([](Connection& c) {
        for (const char* key : {"ai_api_key", "sarvam_api_key"})
            c.execute(
                u"INSERT INTO users_settings (id, key, value, updated_at) VALUES (?, ?, 'sk-old', '2024-01-01')"_s,
                QString::fromLatin1(key), QString::fromLatin1(key));
    });
    build().start();
    const qint64 rows = db->read([](Connection& c) {
        Statement count = c.prepare(u"SELECT COUNT(*) AS n FROM users_settings WHERE key LIKE '%key'"_s);
        return count.step() ? count.row().integer(u"n"_s) : -1;
    });
    EXPECT_EQ(rows, 0) << "a key stays in the clear";
    EXPECT_EQ(secrets.secret(u"ai_api_key"_s), u"sk-old"_s);
    EXPECT_EQ(secrets.secret(u"sarvam_api_key"_s), u"sk-old"_s);
    EXPECT_EQ(secrets.secret(u"sarvam_speech_key"_s), std::nullopt);
}

TEST_F(ModelStartTest, StartShowsTheSavedScriptsNewestFirst)
{
    ScriptStore store(*db);
    const QDateTime morning = clock.now().addSecs(-3600);
    store.save({u"A"_s, u"Pitch"_s, u"Hello there"_s, morning, morning}, morning);
    store.save({u"B"_s, u"Talk"_s, u"Good evening"_s, morning, morning}, clock.now());

    build().start();
    const QList<Script> scripts = model->scripts.untracked();
    ASSERT_EQ(scripts.size(), 2);
    EXPECT_EQ(scripts[0].id, u"B"_s);
    EXPECT_EQ(scripts[1].id, u"A"_s);
}

TEST_F(ModelStartTest, StartingTwiceDoesNothingTheSecondTime)
{
    build().start();
    const QString session = model->tracker.untracked().current()->id;
    shownPeeks();
    const int announced = notifications([&] { model->tracker.get(); }, [&] { model->start(); });
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(model->tracker.untracked().current()->id, session);
    EXPECT_TRUE(shownPeeks().isEmpty());
}

TEST_F(ModelStartTest, SettingsAreSavedAndAnnouncedOnlyWhenTheyChange)
{
    build();
    const int unchanged = notifications([&] { model->settings.get(); },
        [&] { model->updateSettings([](AppSettings& s) { s.awayMinutes = AppSettings::defaults().awayMinutes; }); });
    EXPECT_EQ(unchanged, 0);
    EXPECT_EQ(model->settingsStore().json(SettingsStore::appSettingsKey), std::nullopt) << "nothing saved";

    const int changed = notifications(
        [&] { model->settings.get(); }, [&] { model->updateSettings([](AppSettings& s) { s.awayMinutes = 7; }); });
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(model->settingsStore().loadSettings().awayMinutes, 7);
    EXPECT_EQ(build().settings.untracked().awayMinutes, 7);
}

TEST_F(ModelStartTest, ABreakStateSurvivesARestartAndAnUnreadableOneIsEmpty)
{
    build();
    EXPECT_EQ(model->breakState(), BreakAdvisor::State {});
    model->settingsStore().set(u"{\"nudges\": \"many\"}"_s, u"break_state"_s);
    EXPECT_EQ(build().breakState(), BreakAdvisor::State {});

    model->start();
    model->snoozeBreak();
    const BreakAdvisor::State snoozed = model->breakState();
    ASSERT_TRUE(snoozed.snoozedUntil.has_value());
    EXPECT_EQ(build().breakState(), snoozed);
}

TEST_F(ModelStartTest, EachGettingStartedStepIsRecordedOnce)
{
    build();
    EXPECT_TRUE(model->tourVisible());
    const int saves = notifications([&] { model->settings.get(); },
        [&] {
            model->completeTourStep(TourStep::copy);
            model->completeTourStep(TourStep::copy);
        });
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(model->settingsStore().loadSettings().tourCompleted, QList<TourStep> {TourStep::copy});

    for (const TourStep step : {TourStep::screenshot, TourStep::clipboardShortcut, TourStep::teleprompter})
        model->completeTourStep(step);
    EXPECT_FALSE(model->tourVisible()) << "all four done";

    model->updateSettings([](AppSettings& s) {
        s.tourCompleted = {TourStep::copy, TourStep::copy, TourStep::screenshot, TourStep::teleprompter};
    });
    EXPECT_TRUE(model->tourVisible()) << "a step stored twice counts once";
    model->updateSettings([](AppSettings& s) { s.tourDismissed = true; });
    EXPECT_FALSE(model->tourVisible());
}

TEST_F(ModelStartTest, AnotherMemoryRowStartsWithoutABreakdown)
{
    build();
    const std::vector<RoleUsage> breakdown {RoleUsage {ProcessRole::main, 100, 1, 100}};
    model->setExpandedMemoryApp(u"/apps/editor.desktop"_s);
    model->processBreakdown = breakdown;
    model->setExpandedMemoryApp(u"/apps/editor.desktop"_s);
    EXPECT_EQ(model->processBreakdown.untracked(), breakdown) << "the same row keeps its breakdown";
    model->setExpandedMemoryApp(std::nullopt);
    EXPECT_TRUE(model->processBreakdown.untracked().empty());
    EXPECT_EQ(model->expandedMemoryApp().untracked(), std::nullopt);
}

TEST_F(ModelStartTest, ABundleIsFoundByTheNameItShows)
{
    const QString installedPath = home.filePath(u"notes.desktop"_s);
    QFile installed(installedPath);
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    platform.workspace.installed
        = {{u"org.notes"_s, u"Notes"_s, installedPath}, {u"org.gone"_s, u"Gone"_s, u"/nowhere.desktop"_s}};
    platform.workspace.launch(application(300, u"org.notes.running"_s, u"Notes"_s));

    EXPECT_EQ(
        AppModel::bundlePath(platform.workspace, u"Notes"_s), u"/usr/share/applications/org.notes.running.desktop"_s)
        << "a running application wins";
    platform.workspace.processEnded(300);
    EXPECT_EQ(AppModel::bundlePath(platform.workspace, u"Notes"_s), installedPath);
    EXPECT_EQ(AppModel::bundlePath(platform.workspace, u"notes"_s), std::nullopt) << "names match exactly";
    EXPECT_EQ(AppModel::bundlePath(platform.workspace, u"Gone"_s), std::nullopt);
}

TEST_F(ModelStartTest, DamageFoundWhileRunningIsToldInTheNotchWithWhereTheOldFileIs)
{
    // Many sessions, all in the main file: the database is closed once they are written.
    const QString file = home.filePath(u"ostrel.sqlite"_s);
    db->write([](Connection& c) {
        for (int i = 0; i < 3000; ++i)
            c.execute(u"INSERT INTO work_sessions (id, day, started_at, last_active_at) VALUES (?, ?, 'a', 'b')"_s,
                u"S%1"_s.arg(i), u"2024-03-05"_s);
    });
    db.reset();
    db = DatabaseManager::open(file);
    build();
    shownPeeks();

    testsupport::damageTablePage(file, "work_sessions");
    // A read over every page of the table, as the day's figures make, finds the damage.
    EXPECT_THROW(db->read([](Connection& c) { c.execute(u"SELECT sum(length(started_at)) FROM work_sessions"_s); }),
        DatabaseError);

    QList<Peek> peeks;
    ASSERT_TRUE(waitUntil([&] {
        peeks << shownPeeks();
        return !peeks.isEmpty();
    })) << "the user is not told";
    const std::optional<QString> kept = db->damagedCopy();
    ASSERT_TRUE(kept);
    EXPECT_EQ(
        peeks, (QList<Peek> {Peek {Peek::Message {AppModel::damageMessage(*kept), Peek::Message::warningSymbol}}}));
}
