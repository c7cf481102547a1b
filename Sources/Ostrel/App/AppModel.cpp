#include "Ostrel/App/AppModel.h"

#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Database/WriteQueue.h"
#include "OstrelCore/Reports/ProductivityReport.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/MinuteSeconds.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/PlatformServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>

#include <unistd.h>

namespace ostrel {

namespace {

const QString clipboardMigrationKey = QStringLiteral("migrated_double_cmd_v");

// The given folder, else the user's data folder, else the temporary folder.
QString dataFolder(const std::optional<QString>& directory, const char* subfolder)
{
    const QString base = directory ? *directory : readLoggingFailure("Finding the data folder", QDir::tempPath(), [] {
        return DatabaseManager::defaultDirectory();
    });
    return QDir(base).filePath(QString::fromUtf8(subfolder));
}

quint64 physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? quint64(pages) * quint64(pageSize) : 0;
}

} // namespace

AppModel::AppModel(DatabaseManager& db, const OstrelClock& clock, platform::PlatformServices& platform,
    SecretStore& secrets, Dialogs& dialogs, const std::optional<QString>& directory)
    : m_db(db)
    , m_clock(clock)
    , m_platform(platform)
    , m_dialogs(dialogs)
    , m_settingsStore(db, clock, secrets)
    , m_activity(db)
    , m_shelf(db, dataFolder(directory, "Shelf"))
    , m_clipboard(db, dataFolder(directory, "Clipboard"))
    , m_scriptStore(db)
    , m_notificationStore(db)
    , settings(m_settingsStore.loadSettings())
    , today(LocalDay(clock.now(), clock.calendar()))
    , tracker(WorkTracker(today.untracked()))
    , dayStats(DayStats::compute({}, std::nullopt, 0))
    , systemMemory(SystemMemory {0, physicalMemory()})
    , viewedStats(DayStats::compute({}, std::nullopt, 0))
    , m_breakState(loadBreakState(m_settingsStore))
    , m_permissions(std::make_unique<Permissions>(platform, QCoreApplication::applicationFilePath()))
{
    m_http = std::make_unique<HTTPClient>();
    m_icons = std::make_unique<AppIconStore>(platform.workspace(), *m_http, AppIconStore::standardConfiguration());
    m_thumbnails
        = std::make_unique<ThumbnailCache>([&platform]() -> platform::Thumbnails& { return platform.thumbnails(); });
    m_nowPlaying = std::make_unique<NowPlayingCenter>(platform.workspace());
    m_nowPlaying->fetchArtworkWith(
        platform.mediaPlayers(), *m_http, [this] { return settings.untracked().onlineAnswers; });
    m_monitorPool = std::make_unique<QThreadPool>();
    m_exportPool = std::make_unique<QThreadPool>();
    makeWorkbook = [](const ReportInputs& inputs) { return ProductivityReport::workbook(inputs); };
    m_shelfPool = std::make_unique<QThreadPool>();
    m_shelfPool->setMaxThreadCount(1);
    m_clipboardPool = std::make_unique<QThreadPool>();
    m_clipboardPool->setMaxThreadCount(1);
    m_writes = std::make_unique<WriteQueue>(QStringLiteral("Day record"));
    m_dashboardPool = std::make_unique<QThreadPool>();
    // The timers belong to the model, so they never fire on a model that is gone.
    m_tickTimer.setInterval(10'000);
    m_tickTimer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_tickTimer, &QTimer::timeout, &m_tickTimer, [this] { tick(); });
    m_countdownTicker.setInterval(1000);
    m_countdownTicker.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_countdownTicker, &QTimer::timeout, &m_countdownTicker, [this] { countdownTick(); });

    // The damage may be found on a background thread; the user hears of it on the main one.
    m_db.setDamageHandler([this](const QString& kept) {
        QMetaObject::invokeMethod(
            &m_tickTimer,
            [this, kept] {
                peek = Peek {Peek::Message {damageMessage(kept), Peek::Message::warningSymbol}};
            },
            Qt::QueuedConnection);
    });
}

AppModel::~AppModel()
{
    // The record is stored before the store goes; the reads below may wait for it.
    waitForWrites();
    m_db.setDamageHandler({});
    // Every snapshot read still running, not only the last one, reads the store that goes next.
    m_dashboardPool->waitForDone();
    if (m_scanFlag)
        m_scanFlag->cancel();
    m_exportFlag->cancel();
    m_monitorPool->waitForDone();
    m_exportPool->waitForDone();
    m_shelfPool->waitForDone();
    m_clipboardPool->waitForDone();
}

QString AppModel::damageMessage(const QString& kept)
{
    return QStringLiteral("Tavrin's database was damaged. It now uses a fresh one with everything that could still be "
                          "read; the damaged file is kept at %1.")
        .arg(kept);
}

const std::optional<Peek>& AppModel::peekShowing() const
{
    return peek.untracked() ? peek.untracked() : m_shownPeek;
}

void AppModel::setPanelOpen(bool open)
{
    const bool opening = open && !m_panelOpen.untracked();
    m_panelOpen = open;
    if (!opening)
        return;
    showDay(std::nullopt);
    loadTimeline();
}

void AppModel::setExpandedMemoryApp(const std::optional<QString>& key)
{
    if (key == m_expandedMemoryApp.untracked())
        return;
    m_expandedMemoryApp = key;
    processBreakdown = std::vector<RoleUsage>();
    if (key)
        refreshBreakdown();
}

void AppModel::updateSettings(const std::function<void(AppSettings&)>& change)
{
    AppSettings copy = settings.untracked();
    change(copy);
    if (copy == settings.untracked())
        return;
    settings = copy;
    try {
        m_settingsStore.save(copy);
    } catch (const std::exception& error) {
        qCWarning(storageLog, "Saving the settings failed: %s", error.what());
        peek = Peek {Peek::Message {QStringLiteral("Couldn't save your settings: ") + QString::fromUtf8(error.what()),
            Peek::Message::warningSymbol}};
    }
    applyMusicSetting();
}

std::optional<QString> AppModel::bundlePath(const platform::Workspace& workspace, const QString& name)
{
    for (const platform::RunningApplication& running : workspace.runningApplications()) {
        if (running.localizedName == name) {
            if (running.bundlePath)
                return running.bundlePath;
            break;
        }
    }
    for (const platform::InstalledApplication& installed : workspace.installedApplications()) {
        if (installed.name == name && QFileInfo::exists(installed.path))
            return installed.path;
    }
    return std::nullopt;
}

void AppModel::start()
{
    // A second start would restore the tracker over the running session and tick twice as often.
    if (m_started)
        return;
    m_started = true;

    m_nowPlaying->onTrackChange = [this](const NowPlayingTrack&) { songStarted(); };
    QObject::connect(&m_platform.nowPlayingWatcher(), &platform::NowPlayingWatcher::anyPlayerChanged, &m_playersWatch,
        [this] { applyMusicSetting(); });
    applyMusicSetting();
    migrateClipboardShortcut();
    // A keyring that does not answer now leaves the keys for the next start.
    runLoggingFailure("Moving service keys to the keyring", [&] { m_settingsStore.moveServiceKeysToKeyring(); });
    runLoggingFailure("Closing dangling sessions", [&] { m_activity.closeDanglingSessions(); });

    // A history of no days keeps today; no count, however odd, may reach into today's record.
    const LocalDay cutoff = std::min(
        today.untracked().adding(-settings.untracked().keptHistoryDays(), m_clock.calendar()), today.untracked());
    runLoggingFailure("Pruning activity", [&] { m_activity.prune(cutoff); });
    runLoggingFailure("Pruning notifications", [&] { m_notificationStore.prune(cutoff); });
    recountNotificationsToday();

    const QList<WorkSessionRecord> todays = sessions(today.untracked());
    const std::optional<WorkSessionRecord> last = todays.isEmpty() ? std::nullopt : std::optional(todays.last());
    tracker.modify([&](WorkTracker& t) { t.restore(last, today.untracked()); });
    // The first tick's statistics, and the daily recap it may show, count the day so far.
    m_storedToday = StoredSessions {today.untracked(), todays};

    if (const auto front = m_platform.workspace().frontmostApplication())
        appActivated(*front);

    restoreCountdown();
    reloadAll();

    m_tickTimer.start();
    tick();
}

void AppModel::migrateClipboardShortcut()
{
    const std::optional<QString> done = readLoggingFailure("Reading the shortcut migration mark",
        std::optional<QString>(), [&] { return m_settingsStore.string(clipboardMigrationKey); });
    if (done)
        return;
    updateSettings([](AppSettings& s) {
        if (s.clipboardShortcut == ClipboardShortcut::commandShiftV)
            s.clipboardShortcut = ClipboardShortcut::doubleCommandV;
    });
    runLoggingFailure(
        "Marking the shortcut migration", [&] { m_settingsStore.set(QStringLiteral("1"), clipboardMigrationKey); });
}

void AppModel::stop()
{
    endSession(WorkTracker::EndReason::quit);
    // The process ends right after: what the day's record holds is stored first.
    waitForWrites();
}

void AppModel::systemWillSleep()
{
    endSession(WorkTracker::EndReason::sleep);
}

void AppModel::screenLocked()
{
    endSession(WorkTracker::EndReason::locked);
}

void AppModel::endSession(WorkTracker::EndReason reason)
{
    flushForeground();
    closeInterval(m_clock.now());
    QList<WorkTracker::Event> events;
    tracker.modify([&](WorkTracker& t) { events = t.pause(m_clock.now(), reason); });
    apply(events);
}

void AppModel::appActivated(const std::optional<platform::RunningApplication>& application)
{
    const std::optional<ForegroundClock::App> info = application ? appInfo(*application) : std::nullopt;
    const bool present = tracker.untracked().isPresent();
    credit(m_foreground.activate(info, m_clock.uptime(), present));
    const QDateTime now = m_clock.now();
    closeInterval(now);
    if (!info)
        return;
    if (present)
        openIntervalFor(*info, now);
    record("Counting an activation", [app = *info, day = today.untracked(), now](ActivityStore& store) {
        store.recordActivation(app.bundleId, app.name, app.bundlePath, day, now);
    });
    reloadUsage();
}

void AppModel::appLaunched(const platform::RunningApplication& application)
{
    const std::optional<ForegroundClock::App> info = appInfo(application);
    if (!info)
        return;
    record("Counting a launch", [app = *info, day = today.untracked(), now = m_clock.now()](ActivityStore& store) {
        store.recordLaunch(app.bundleId, app.name, app.bundlePath, day, now);
    });
}

std::optional<ForegroundClock::App> AppModel::appInfo(const platform::RunningApplication& application) const
{
    const platform::RunningApplication own = m_platform.workspace().currentApplication();
    if (!application.isRegular || application.bundleIdentifier == own.bundleIdentifier
        || application.processIdentifier == own.processIdentifier)
        return std::nullopt;
    // An application that names itself in no way is unknown time, never a made-up identity.
    const std::optional<QString> bundleId
        = application.bundleIdentifier ? application.bundleIdentifier : application.localizedName;
    if (!bundleId)
        return std::nullopt;
    return ForegroundClock::App {*bundleId, application.localizedName.value_or(*bundleId), application.bundlePath};
}

void AppModel::reloadAll()
{
    reloadStats();
    reloadUsage(false);
    shelfItems = readShelf().value_or(QList<ShelfItem>());
    clipboardItems = readClipboard().value_or(QList<ClipboardItem>());
    scripts = readLoggingFailure("Reading the scripts", QList<Script>(), [&] { return m_scriptStore.scripts(); });
}

double AppModel::awaySeconds() const
{
    return double(minuteSeconds(settings.untracked().awayThresholdMinutes()));
}

void AppModel::completeTourStep(TourStep step)
{
    updateSettings([step](AppSettings& s) {
        if (!s.tourCompleted.contains(step))
            s.tourCompleted.append(step);
    });
}

bool AppModel::tourVisible() const
{
    const AppSettings& current = settings.get();
    if (current.tourDismissed)
        return false;
    // A step stored twice counts once.
    return !std::ranges::all_of(
        allCases<TourStep>, [&](TourStep step) { return current.tourCompleted.contains(step); });
}

} // namespace ostrel
