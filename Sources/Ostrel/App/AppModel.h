#pragma once

#include "Observation/Observable.h"
#include "Ostrel/App/AppPage.h"
#include "Ostrel/App/CancelFlag.h"
#include "Ostrel/App/ExportState.h"
#include "Ostrel/App/Peek.h"
#include "Ostrel/App/QuitState.h"
#include "Ostrel/App/ScriptRequest.h"
#include "Ostrel/App/TodayMode.h"
#include "OstrelCore/Reports/ReportRange.h"
#include "OstrelCore/Notifications/AppCount.h"
#include "OstrelCore/Models/AppSettings.h"
#include "OstrelCore/Tracking/AppUsageRecord.h"
#include "OstrelCore/Notifications/CapturedBanner.h"
#include "OstrelCore/Notifications/NotificationDay.h"
#include "OstrelCore/Capture/ClipboardContent.h"
#include "OstrelCore/Capture/ClipboardItem.h"
#include "OstrelCore/Models/NotchTab.h"
#include "OstrelCore/Notifications/NotificationRecord.h"
#include "OstrelCore/Scripts/Script.h"
#include "OstrelCore/Capture/ShelfItem.h"
#include "OstrelCore/Capture/ShelfKind.h"
#include "OstrelCore/Models/SystemMode.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Tracking/ActivityStore.h"
#include "OstrelCore/Tracking/AppInterval.h"
#include "OstrelCore/Monitor/AppMemory.h"
#include "OstrelCore/Tracking/AppSlice.h"
#include "OstrelCore/Monitor/ApplicationIndex.h"
#include "OstrelCore/Tracking/BreakAdvisor.h"
#include "OstrelCore/Capture/ClipboardStore.h"
#include "OstrelCore/Tracking/DayStats.h"
#include "OstrelCore/Tracking/ForegroundClock.h"
#include "OstrelCore/Notifications/NotificationStore.h"
#include "OstrelCore/Notch/CountdownTimer.h"
#include "OstrelCore/Tracking/RewindBlock.h"
#include "OstrelCore/Tracking/RewindSummary.h"
#include "OstrelCore/Monitor/RoleUsage.h"
#include "OstrelCore/Scripts/ScriptStore.h"
#include "OstrelCore/Capture/ShelfStore.h"
#include "OstrelCore/Monitor/StorageReport.h"
#include "OstrelCore/Monitor/SystemMemory.h"
#include "OstrelCore/Tracking/WorkTracker.h"
#include "OstrelCore/Support/LocalDay.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QThreadPool;
template <typename T>
class QPromise;

namespace platform {
class PlatformServices;
class Workspace;
struct RunningApplication;
} // namespace platform

namespace ostrel {

class AppIconStore;
class DatabaseManager;
class MeetingRecorder;
struct DashboardData;
struct TimelineReads;
class Dialogs;
class HTTPClient;
class AssistantBrain;
class NowPlayingCenter;
class OstrelClock;
class Permissions;
struct ReportInputs;
class SecretStore;
class ThumbnailCache;
class WriteQueue;

// The running application's one observable state: settings, the tracked day, what the notch and
// the main window show, and the operations they call. Built once by start-up on the opened
// database and handed to every controller and view; main thread only.
//
// Observable fields announce a change only when the assigned value differs (the hooks and the
// tracker's in-place changes announce every time). Store failures never reach the user: a failed
// read gives an empty list or keeps the previous value, a failed write is dropped and logged.
class AppModel {
    // The services come first: the observable state below is read from them at construction.
    DatabaseManager& m_db;
    const OstrelClock& m_clock;
    platform::PlatformServices& m_platform;
    Dialogs& m_dialogs;
    SettingsStore m_settingsStore;
    ActivityStore m_activity;
    ShelfStore m_shelf;
    ClipboardStore m_clipboard;
    ScriptStore m_scriptStore;
    NotificationStore m_notificationStore;

public:
    using ExportState = ostrel::ExportState;
    using CancelFlag = ostrel::CancelFlag;

    // The row of `app_intervals` being lengthened and the application it belongs to.
    struct OpenInterval {
        QString id;
        ForegroundClock::App app;
        bool operator==(const OpenInterval&) const = default;
    };

    // The data folder (its "Shelf" and "Clipboard" sub-folders) is `directory` when given, else the
    // user's data folder, else the temporary folder. Reads the settings and the break state and
    // nothing else; no timer runs until start(). The model puts questions to the user through
    // `dialogs` only.
    AppModel(DatabaseManager& db, const OstrelClock& clock, platform::PlatformServices& platform, SecretStore& secrets,
        Dialogs& dialogs, const std::optional<QString>& directory = std::nullopt);
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    // Services, fixed at construction.
    const OstrelClock& clock() const { return m_clock; }
    DatabaseManager& db() const { return m_db; }
    platform::PlatformServices& platform() const { return m_platform; }
    SettingsStore& settingsStore() { return m_settingsStore; }
    ActivityStore& activity() { return m_activity; }
    ShelfStore& shelf() { return m_shelf; }
    ClipboardStore& clipboard() { return m_clipboard; }
    ScriptStore& scriptStore() { return m_scriptStore; }
    NotificationStore& notificationStore() { return m_notificationStore; }
    // The one web client; it lives on the main thread, like the model.
    HTTPClient& http() const { return *m_http; }
    // The pictures of files the views show.
    ThumbnailCache& thumbnails() const { return *m_thumbnails; }
    // A new assistant brain on the settings, the day's facts and the model's web client.
    std::unique_ptr<AssistantBrain> makeBrain();
    // The one application-icon store, which every window's views reach through their environment
    // (AppIconStoreKey); start-up sets whether it may look icons up online.
    AppIconStore& icons() const { return *m_icons; }
    // The one permission model; start-up connects its screenshot hooks.
    Permissions& permissions() const { return *m_permissions; }

    // Settings, tracking and today's data.
    viewkit::Observable<AppSettings> settings;
    viewkit::Observable<LocalDay> today;
    // The open work session is `tracker->current()`.
    viewkit::Observable<WorkTracker> tracker;
    viewkit::Observable<double> idleSeconds {0};
    viewkit::Observable<DayStats> dayStats;
    viewkit::Observable<QList<AppUsageRecord>> usage;
    viewkit::Observable<std::vector<AppMemory>> memory;
    viewkit::Observable<SystemMemory> systemMemory;
    viewkit::Observable<QList<ShelfItem>> shelfItems;
    viewkit::Observable<QList<ClipboardItem>> clipboardItems;
    viewkit::Observable<QList<Script>> scripts;
    viewkit::Observable<qint64> notificationsVersion {0};
    // Today's captured notifications, counted on the dashboard's pool after each change, and the
    // newest of them.
    viewkit::Observable<qint64> notificationsToday {0};
    viewkit::Observable<std::optional<NotificationRecord>> latestNotification;
    // The desktop's notifications cannot be heard now: the session bus refused, or the connection dropped.
    viewkit::Observable<bool> notificationCaptureDown {false};

    // Interface and system state.
    viewkit::Observable<bool> prompterActive {false};
    viewkit::Observable<bool> isFullscreen {false};
    viewkit::Observable<bool> nudgePending {false};
    viewkit::Observable<bool> screenshotAccessDenied {false};
    // The folder that cannot be read does not exist.
    viewkit::Observable<bool> screenshotFolderMissing {false};
    viewkit::Observable<std::optional<QUrl>> screenshotFolder;
    viewkit::Observable<NotchTab> tab {NotchTab::rewind};
    viewkit::Observable<qint64> clipboardSearchFocus {0};
    viewkit::Observable<TodayMode> todayMode {TodayMode::day};
    viewkit::Observable<SystemMode> systemMode {SystemMode::memory};
    viewkit::Observable<std::optional<LocalDay>> viewedDay;
    viewkit::Observable<DayStats> viewedStats;
    viewkit::Observable<QList<AppInterval>> viewedTimeline;
    viewkit::Observable<QList<AppInterval>> timeline;
    viewkit::Observable<std::optional<CountdownTimer>> timer;
    viewkit::Observable<QList<RewindBlock>> rewindBlocks;
    viewkit::Observable<std::optional<RewindSummary>> rewindSummary;
    viewkit::Observable<QList<AppInterval>> weekTimeline;
    viewkit::Observable<std::optional<StorageReport>> storage;
    viewkit::Observable<bool> storageScanning {false};
    viewkit::Observable<std::vector<RoleUsage>> processBreakdown;
    // Applications the user asked to quit, by bundle path.
    viewkit::Observable<QHash<QString, QuitState>> quitting;
    // The notch shows it and clears it.
    viewkit::Observable<std::optional<Peek>> peek;
    // Why the chosen clipboard shortcut could not be taken; the settings row shows it.
    viewkit::Observable<std::optional<QString>> clipboardShortcutProblem;

    // Main window state.
    viewkit::Observable<AppPage> appPage {AppPage::overview};
    viewkit::Observable<std::optional<ScriptRequest>> scriptRequest;

    // Meeting state and the hooks of the meeting recorder, which announce every assignment.
    viewkit::Observable<std::optional<QDateTime>> meetingStartedAt;
    viewkit::Observable<std::function<void(const std::optional<QString>&)>, viewkit::Notify::always> startMeetingNotes {
        [](const std::optional<QString>&) {}};
    viewkit::Observable<std::function<void()>, viewkit::Notify::always> stopMeetingNotes {[] {}};
    // The meeting recorder, once start-up has made it.
    viewkit::Observable<MeetingRecorder*> meetings {nullptr};
    viewkit::Observable<bool> showExport {false};
    viewkit::Observable<ExportState> exportState;

    // Hooks to controllers the model does not own; start-up sets them, until then they do nothing.
    std::function<void(AppPage)> showApp = [](AppPage) {};
    std::function<void(NotchTab)> openNotch = [](NotchTab) {};
    std::function<void()> tidiedUp = [] {};
    std::function<void(const Script&)> startPrompter = [](const Script&) {};

    // What the user is told when the database was found damaged and `kept` is where the damaged file went.
    static QString damageMessage(const QString& kept);

    // Whether the closed notch has something live to show: a pending break, a countdown (with the
    // live notch on), a meeting being recorded or music playing. Reads observed values, so views follow it.
    bool hasLiveActivity() const;

    // Now playing: the one client of the helper, kept for the model's lifetime.
    NowPlayingCenter& nowPlaying() const { return *m_nowPlaying; }
    // Music is playing and may show in the notch (the live notch and music settings both on).
    bool musicLive() const;
    // Starts the helper when the music setting is on and a player runs, unless it runs already;
    // stops it otherwise.
    void applyMusicSetting();
    // A new song started: the now-playing peek, when nothing more important is on screen.
    void songStarted();

    // Whether the notch panel is open; opening it shows today again and refreshes the timeline.
    const viewkit::Observable<bool>& panelOpen() const { return m_panelOpen; }
    void setPanelOpen(bool open);
    // The peek the notch shows now, told by the notch, which takes `peek` as soon as it is set.
    void setShownPeek(const std::optional<Peek>& shown) { m_shownPeek = shown; }
    // The peek waiting on `peek`, else the one on screen; none while nothing is shown or waits.
    const std::optional<Peek>& peekShowing() const;
    // The application row expanded in the memory list; another row starts with no breakdown.
    const viewkit::Observable<std::optional<QString>>& expandedMemoryApp() const { return m_expandedMemoryApp; }
    void setExpandedMemoryApp(const std::optional<QString>& key);

    // The break advisor's memory; it survives restarts under "break_state".
    const BreakAdvisor::State& breakState() const { return m_breakState; }
    const std::optional<OpenInterval>& openInterval() const { return m_openInterval; }

    // Copies the settings, lets `change` edit the copy, and stores and saves it when it differs.
    // A failed save is logged and told in a message peek; the model keeps the new value.
    void updateSettings(const std::function<void(AppSettings&)>& change);

    // The bundle path of an application known by the name it shows: a running application of
    // that exact name, else an installed one; none when neither exists.
    static std::optional<QString> bundlePath(const platform::Workspace& workspace, const QString& name);

    // Start, stop and system events.
    // Brings the model to life once: restores the day and a running countdown, follows the
    // frontmost application, reloads everything, and ticks now and every ten seconds.
    void start();
    // Quit, sleep and lock end the running session with their reason; the quit also waits until
    // the day's record is stored.
    void stop();
    void systemWillSleep();
    void screenLocked();
    // Follows the application in front; none when no application is (no window in front, or one
    // that names no application).
    void appActivated(const std::optional<platform::RunningApplication>& application);
    void appLaunched(const platform::RunningApplication& application);
    void reloadAll();
    // How the model names an application; none for this application, for non-regular ones and for
    // one that names itself in no way.
    std::optional<ForegroundClock::App> appInfo(const platform::RunningApplication& application) const;

    // One step of the day's record; also run on wake, unlock and a time-zone change.
    void tick();
    // The day's record (sessions, foreground time, intervals, activations and launches) is written
    // by a thread of the model's own, in the order asked; the reads of today's rows wait for the
    // writes asked before them. This blocks until every write asked so far is stored.
    void waitForWrites() const;
    // Recomputes `dayStats` at once from the tracker's live session and today's rows as last read,
    // and again once the rows are read anew on the dashboard's pool.
    void reloadStats();

    // Breaks.
    void takingBreak();
    void snoozeBreak();
    // "Good morning, Ada." by the clock's time of day and the user's first name.
    QString greeting() const;
    // The day the daily recap was last shown; read from the store once.
    std::optional<LocalDay> lastRecapDay();

    // Day views.
    // A past day (clamped to oldestDay()), shown once it is read on the dashboard's pool, unless
    // another day was asked for by then; today, a future day or none shows today at once.
    void showDay(const std::optional<LocalDay>& day);
    // The day the day views were last asked to show: a past day still being read, else pastDay(),
    // else today. Steps through the days start from it, so that no step is lost to a read.
    LocalDay dayAskedFor() const;
    // Rebuilds today's rewind story (`rewindBlocks`, `rewindSummary`) from the store, read on the
    // dashboard's pool and shown when it is in; the future ends then.
    QFuture<void> loadRewind();
    // The same with `timeline`, and `weekTimeline` while the week view shows.
    QFuture<void> loadTimeline();
    // Shows what was read for the day views unless it is for another day or view, or reads asked
    // for later were shown already: the timelines and the story each keep the latest.
    void showDayReads(const TimelineReads& reads);
    // How many day-view reads asked for (today's statistics, usage and notification count among
    // them) are still under way: what waits on them (a copy, a picture, the daily recap) is done
    // once they are in.
    quint64 dayReadsUnderWay() const { return m_dayReadsAsked - m_dayReadsIn; }
    // The shown day when it lies before today.
    std::optional<LocalDay> pastDay() const;
    // The earliest day the day stepper reaches: at least yesterday.
    LocalDay oldestDay() const;
    QString dayTitle(const LocalDay& day) const;
    // Seconds per application within [from, to) of the shown day, cut at now.
    QList<AppSlice> breakdown(const QDateTime& from, const QDateTime& to) const;
    // Puts the day's recap on the clipboard as plain text once the story is read again; nothing
    // without a story of the day. The future ends once the clipboard has it, or the peek says why not.
    QFuture<void> copyRecapText();
    // Today's share of foreground time per hour, midnight first; 24 values in [0, 1], from `timeline`.
    QList<double> dayHours() const;
    // The recap card of the story and timeline shown now, as a PNG picture 1120 pixels wide; empty
    // without a story of the day.
    QByteArray recapPicture() const;
    // Reads the story and timeline again, then keeps the recap picture on the shelf and puts it on
    // the clipboard, as a file and as an image. The future ends once that is done or has failed.
    QFuture<void> shareRecap();
    // The overview's snapshot with its store reads made on a worker thread; `done` receives it
    // here, on the main thread, unless the model is gone by then.
    void loadDashboard(std::function<void(const DashboardData&)> done);

    // The countdown.
    void startTimer(qint64 minutes);
    void extendTimer(qint64 minutes);
    void stopTimer();
    // The once-a-second step while a countdown runs.
    void countdownTick();

    // Getting started.
    void completeTourStep(TourStep step);
    bool tourVisible() const;

    // Captured items. Each applies the settings, writes through the stores, refreshes the lists
    // and tells the user only through `peek`; a failed store call counts as nothing stored.
    // A copy the clipboard monitor saw; `source` is the name of the application in front.
    // Stored on a worker; done once the history shows it.
    QFuture<void> clipboardCaptured(const ClipboardContent& content, const std::optional<QString>& source);
    // A new screenshot or screen recording at `file`: copied onto the shelf on a worker and, for a
    // screenshot, put on the clipboard when the user asked for that. The future finishes once the
    // shelf has it, or the failure is shown.
    QFuture<void> screenshotDetected(const QString& file, ShelfKind kind);
    // A notification the desktop showed; `bundlePath` is that of the installed application its
    // sender named (looked up by the banner's application name when none is given). One that
    // `replaces` takes the place of the row stored with the same identifier.
    void notificationShown(
        const CapturedBanner& banner, const std::optional<QString>& bundlePath = std::nullopt, bool replaces = false);

    // What the user does to the clipboard history or the shelf: `change` runs on the pool that
    // changes that list, after every capture and change asked before it (a failure is logged as
    // `what`), and the list read there then shows. A list that cannot be read shows empty, or stays
    // as it is with `keepOnFailure`. The future ends once the list shows.
    QFuture<void> changeClipboard(
        const char* what, std::function<void(ClipboardStore&)> change, bool keepOnFailure = false);
    QFuture<void> changeShelf(const char* what, std::function<void(ShelfStore&)> change, bool keepOnFailure = false);
    // How many of those changes have not shown yet.
    quint64 listChangesUnderWay() const { return m_listChangesAsked - m_listChangesIn; }

    // Voice notes. Where to record a note called `title`; throws the shelf's error.
    QString newVoiceNoteURL(const QString& title);
    struct VoiceNote {
        ShelfItem item;
        // The copy in the user's Movies folder, when one was asked for and made.
        std::optional<QString> exported;
    };
    // Puts the recorded file on the shelf, pinned, off the UI thread; the future holds the note once
    // the shelf shows it, or none when the shelf refuses it.
    QFuture<std::optional<VoiceNote>> addVoiceNote(const QString& file, double seconds);

    // Linux has no AirDrop: always says so through a message peek.
    void airDrop(const QList<QUrl>& files);
    // The double Ctrl+V shortcut is chosen and the desktop takes no synthetic input for it.
    bool clipboardShortcutNeedsPermission() const;
    // The clipboard history filtered by a search text, as the clipboard tab's search field uses it.
    QList<ClipboardItem> clipboardItemsMatching(const QString& search) const;

    // Scripts. Saves and reloads `scripts`; none when the store refused it.
    std::optional<Script> saveScript(const Script& script);
    // Opens the scripts page with the clipboard's text as a new script.
    void pasteScript();

    // Reads one day's captured notifications on the dashboard's pool, filtered by `app` while it is
    // in force and by `matching`, and hands them to `done` (none when they cannot be read). It counts
    // among the day reads under way.
    void readNotifications(const LocalDay& day, const std::optional<QString>& app, const QString& matching,
        std::function<void(const NotificationDay&)> done);
    void deleteNotification(const NotificationRecord& record);
    // Stops capturing the application's banners and removes those stored.
    void excludeNotifications(const QString& app);
    void clearNotifications();

    // System monitor.
    // The tick's last step: the daily storage scan while the user is away, its message on return,
    // and the memory-heavy alert while the user works.
    void runBackgroundChecks(const QDateTime& now);
    // (Re)starts sampling every application's memory every 2 s, one sample at a time, until
    // stopMemorySampling(); the samples are read off the main thread.
    void startMemorySampling();
    void stopMemorySampling();
    bool isSamplingMemory() const { return m_memoryLoop.has_value(); }
    // Whether the running application at `bundlePath` is of a browser family with a Task Manager of its own.
    bool isBrowser(const QString& bundlePath) const;
    // Samples the expanded application's processes by role; a late result for another row is dropped.
    void refreshBreakdown();
    // Starts a storage scan unless one runs. A scan the user asks for while a background scan
    // runs keeps that scan going (no longer cancelled when the user returns) and shows its result.
    void scanStorage(bool background);
    // A completed background scan's message, held until the user is back.
    const std::optional<Peek>& pendingStoragePeek() const { return m_pendingStoragePeek; }

    // Quitting other applications, found by the row's bundle path; never this application.
    bool canQuit(const AppMemory& app) const;
    // Closes the application's windows (or asks its processes to end when it has none) and
    // checks again 5 s later: with no process left the row goes, with any left (an application
    // that only hid its windows, one behind a dialog) force quitting is offered.
    void quit(const AppMemory& app);
    // Ends every process of the application at once.
    void forceQuit(const AppMemory& app);
    // Brings a browser's window to the front and opens its own Task Manager with the browser's
    // shortcut, Shift+Escape; tells the user in a message when that cannot be done.
    void openTaskManager(const AppMemory& app);
    bool isRunning(const QString& bundlePath) const;

    // Exports and erasing.
    // Builds the range's workbook in the background and saves it in Downloads under a name that
    // overwrites nothing, or where the user says when Downloads cannot be written; one at a time.
    void exportReport(const ReportRange& range);
    // Makes a report's workbook from its records, on a worker. Tests replace it to fail as a
    // workbook over the ZIP format's limits, or one that runs out of memory, fails.
    std::function<QByteArray(const ReportInputs&)> makeWorkbook;
    // Asks where to save, then writes every stored row there as JSON.
    void exportData();
    // Removes every row, the shelf's and the clipboard's files and the settings; the user's name
    // and the finished welcome stay. A step that fails is reported and the others still run.
    void eraseAllData();

private:
    // Today's count and newest notification from the store, read on the dashboard's pool, so that
    // they follow captures, deletes and excludes.
    void recountNotificationsToday();
    void endSession(WorkTracker::EndReason reason);
    void apply(const QList<WorkTracker::Event>& events);
    void applyStarted(const WorkTracker::Started& started);
    // Follows the application in front when the model's idea of it is out of date.
    void followFrontmostApplication();
    void flushForeground();
    void credit(const std::optional<ForegroundClock::Credit>& credit);
    void closeInterval(const QDateTime& at);
    void openIntervalFor(const ForegroundClock::App& app, const QDateTime& at);
    void updateInterval(const QDateTime& now);
    // Reads today's usage on the dashboard's pool; a failed read keeps `usage` as it is, or empties
    // it unless `keepOnFailure`.
    void reloadUsage(bool keepOnFailure = true);
    void showStats();
    // Today's stored sessions as last read; none while those read are of another day.
    QList<WorkSessionRecord> storedToday() const;
    void nudgeIfDue(const QDateTime& now);
    // Queues a write of the day's record after every one asked before; a failure is logged as `what`.
    // `write` runs on the writer's thread: it holds copies, never the model's state.
    void record(const char* what, std::function<void(ActivityStore&)> write);
    static BreakAdvisor::State loadBreakState(SettingsStore& store);
    void saveBreakState();
    void checkDailyRecap(const QDateTime& now);
    void checkBreakMilestone();
    void migrateClipboardShortcut();
    struct BuiltReport;
    struct ShelfCopy {
        // The kept item, none when the shelf had it already, or why it could not be kept.
        std::variant<std::optional<ShelfItem>, QString> copied;
        std::optional<QList<ShelfItem>> shelf;
    };
    void screenshotCopied(const ShelfCopy& copy, ShelfKind kind);
    // The shelf and the clipboard history as stored, read on the pool that changed them, so that
    // the lists shown follow the change without a read here; none when they cannot be read.
    std::optional<QList<ShelfItem>> readShelf() const;
    std::optional<QList<ClipboardItem>> readClipboard() const;
    void reportBuilt(const BuiltReport& built, const QString& fileName);
    void reportSaved(const QString& target);
    void restoreCountdown();
    void saveCountdown();
    void startCountdownTicker();
    double awaySeconds() const;
    // The day views' reads to make for the model as it is now, numbered after every one asked before.
    TimelineReads askDayReads();
    // Reads the day views' rows on the dashboard's pool (the timelines too when `timelines`), shows
    // them and then runs `then`, unless the model is gone by then.
    QFuture<void> loadDayReads(bool timelines, std::function<void()> then = {});
    // shareRecap() once the reads are in: the card drawn here, its file written and kept on the
    // shelf's pool; `shared` finishes when all is done.
    void keepRecapPicture(const std::shared_ptr<QPromise<void>>& shared);
    QList<WorkSessionRecord> sessions(const LocalDay& day) const;
    QList<AppInterval> intervals(const QDateTime& from, const QDateTime& to) const;
    void sampleMemoryRound(quint64 loop);
    void refreshBreakdown(const ApplicationIndex& index);
    void checkMemoryInBackground();
    void storageScanned(const StorageReport& report, const std::shared_ptr<CancelFlag>& flag);
    QList<platform::RunningApplication> runningInstances(const QString& bundlePath) const;
    // The application's processes, read on the monitor's pool.
    QFuture<std::vector<pid_t>> processesOf(const QString& bundlePath, const ApplicationIndex& index);
    // Asks the application's processes and `also` to end, or kills them, on the monitor's pool:
    // finding them and telling each from a later process of the same id both read /proc.
    void signalProcesses(const QString& bundlePath, const ApplicationIndex& index, std::vector<pid_t> also, bool kill);

    // Web requests of the features; declared before its users, so it outlives them.
    std::unique_ptr<HTTPClient> m_http;
    std::unique_ptr<AppIconStore> m_icons;
    std::unique_ptr<ThumbnailCache> m_thumbnails;
    std::unique_ptr<NowPlayingCenter> m_nowPlaying;
    // Ends the model's connection to the players' watcher with the model.
    QObject m_playersWatch;
    viewkit::Observable<bool> m_panelOpen {false};
    std::optional<Peek> m_shownPeek;
    viewkit::Observable<std::optional<QString>> m_expandedMemoryApp;

    BreakAdvisor::State m_breakState;
    ForegroundClock m_foreground;
    QTimer m_tickTimer;
    // The open session as last written.
    std::optional<WorkTracker::Session> m_savedSession;
    std::optional<OpenInterval> m_openInterval;
    QTimer m_countdownTicker;
    std::optional<qint64> m_lastMinutesLeft;
    // The session whose break milestones were announced, and those milestones.
    QString m_announcedSession;
    QSet<qint64> m_announcedMilestones;
    // Absent until first read.
    std::optional<std::optional<LocalDay>> m_lastRecapDay;
    // The daily recap's story is being read; it shows when that is in.
    bool m_recapReading = false;
    bool m_started = false;
    // The context of the exports' last steps: they never run on a model that is gone. Their reads
    // of the database run in the export pool, which the model cancels and drains when it goes.
    QObject m_exportTask;
    std::shared_ptr<CancelFlag> m_exportFlag = std::make_shared<CancelFlag>();
    std::unique_ptr<QThreadPool> m_exportPool;
    // Copies onto the shelf, one at a time so that a file seen twice is kept once. The model waits
    // for a copy under way when it goes, so the shelf keeps what was detected.
    QObject m_shelfTask;
    std::unique_ptr<QThreadPool> m_shelfPool;
    // Copies into the clipboard history, one at a time and in order; waited for like the shelf's.
    QObject m_clipboardTask;
    std::unique_ptr<QThreadPool> m_clipboardPool;
    quint64 m_listChangesAsked = 0;
    quint64 m_listChangesIn = 0;
    // The day's record's writes, and the context of what they hand back.
    std::unique_ptr<WriteQueue> m_writes;
    QObject m_writeTask;
    // The overview's snapshot and the day views' reads, like the export, and the pool of their store
    // reads, which the model waits for when it goes.
    QObject m_dashboardTask;
    std::unique_ptr<QThreadPool> m_dashboardPool;
    // The day views' reads, and those of today's sessions, usage and notification count, are
    // numbered as they are asked for; these are the numbers of the reads whose timelines, story,
    // sessions, usage and count show, and the count of reads that are in.
    quint64 m_dayReadsAsked = 0;
    quint64 m_dayReadsIn = 0;
    // showDay()'s calls, counted, and the past day it asked for while that is being read.
    quint64 m_dayChoices = 0;
    std::optional<LocalDay> m_dayBeingRead;
    quint64 m_timelineShownFrom = 0;
    quint64 m_storyShownFrom = 0;
    quint64 m_sessionsShownFrom = 0;
    quint64 m_usageShownFrom = 0;
    quint64 m_notificationsCountedFrom = 0;
    // Today's stored sessions as last read, and the day they were read for; `dayStats` is made of
    // them and the live session.
    struct StoredSessions {
        LocalDay day;
        QList<WorkSessionRecord> rows;
    };
    std::optional<StoredSessions> m_storedToday;
    std::unique_ptr<Permissions> m_permissions;

    // System monitor. The number of the running sampling loop, none when none runs: a round of an
    // ended loop finds another number and stops there.
    std::optional<quint64> m_memoryLoop;
    quint64 m_loopCount = 0;
    // Applications reported as memory-heavy, by bundle path, and when.
    QHash<QString, QDateTime> m_memoryAlerts;
    // isBrowser() by bundle path, for applications seen running: the views ask on every rebuild.
    mutable QHash<QString, bool> m_browsers;
    // Invalid until the first check: the distant past.
    QDateTime m_lastBackgroundMemoryCheck;
    // The flag of any running scan, cancelled when the model goes, and whether that scan is a
    // background one, cancelled when the user returns.
    std::shared_ptr<CancelFlag> m_scanFlag;
    bool m_scanIsBackground = false;
    // The day of the last completed storage scan as stored; absent until read.
    std::optional<QString> m_lastStorageScan;
    // The monitor's reads and scans use the platform from a pool of their own, which the model
    // drains when it goes: a read that ends then still hands its result to the model's contexts.
    std::unique_ptr<QThreadPool> m_monitorPool;
    std::optional<Peek> m_pendingStoragePeek;
    // What the desktop knew of each application the user asked to quit, as it was before its
    // windows closed, by bundle path.
    QHash<QString, ApplicationIndex> m_quitIndexes;
    // The context of the monitor's one-off continuations (checks, breakdowns, scans, quit follow-ups).
    QObject m_monitorTask;
};

} // namespace ostrel
