// The ten-second step that turns passing time into the day's record, and the steps it shares with
// start, stop and application switches.
#include "Ostrel/App/AppModel.h"

#include "Ostrel/Infrastructure/System/PresentationDetector.h"
#include "OstrelCore/Database/WriteQueue.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/PlatformServices.h"
#include "Platform/WhenReady.h"
#include "Platform/Workspace.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

// The tick timer's interval.
constexpr double tickSeconds = 10;

} // namespace

void AppModel::tick()
{
    const QDateTime now = m_clock.now();
    const LocalDay day(now, m_clock.calendar());
    if (day != today.untracked()) {
        today = day;
        usage = QList<AppUsageRecord>();
        // The notification count and the newest notification are today's too.
        recountNotificationsToday();
    }

    const double idle = m_platform.idleTime().secondsSinceLastInput();
    idleSeconds = std::isfinite(idle) && idle > 0 ? idle : 0;

    QList<WorkTracker::Event> events;
    tracker.modify(
        [&](WorkTracker& t) { events = t.sample(m_clock.uptime(), idleSeconds.untracked(), now, day, awaySeconds()); });
    apply(events);

    // Written at every tick that credited something, so that a crash loses at most one tick.
    if (const auto& session = tracker.untracked().current(); session && session != m_savedSession) {
        m_savedSession = session;
        record("Saving the open session", [session = *session](ActivityStore& store) { store.save(session); });
    }

    followFrontmostApplication();
    flushForeground();
    updateInterval(now);
    isFullscreen = PresentationDetector::isFrontmostAppFullscreen(m_platform.workspace());
    reloadStats();
    // The open panel's day views, read on the pool: a tick never waits on the store for them.
    if (m_panelOpen.untracked())
        loadTimeline();

    nudgeIfDue(now);
    checkDailyRecap(now);
    checkBreakMilestone();
    runBackgroundChecks(now);
}

void AppModel::apply(const QList<WorkTracker::Event>& events)
{
    if (events.isEmpty())
        return;
    for (const WorkTracker::Event& event : events) {
        std::visit(Overloaded {
                       [&](const WorkTracker::Started& started) { applyStarted(started); },
                       [&](const WorkTracker::Resumed& resumed) {
                           record("Saving a resumed session",
                               [session = resumed.session](ActivityStore& store) { store.save(session); });
                           m_savedSession = resumed.session;
                       },
                       [&](const WorkTracker::Ended& ended) {
                           record("Ending a session", [ended](ActivityStore& store) {
                               store.end(ended.session, ended.endedAt, ended.reason);
                           });
                           nudgePending = false;
                       },
                   },
            event);
    }
    reloadStats();
}

void AppModel::applyStarted(const WorkTracker::Started& started)
{
    record("Saving a new session", [session = started.session](ActivityStore& store) { store.save(session); });
    m_savedSession = started.session;
    if (!settings.untracked().showPeeks)
        return;
    if (!started.awaySeconds) {
        // Only the day's first session is greeted. Today's rows as last read tell: every session
        // before this one was saved, and read back, by an earlier tick or the start; a failed read
        // held none, and counts as the first.
        const QString& id = started.session.id;
        if (std::ranges::any_of(storedToday(), [&](const WorkSessionRecord& row) { return row.id != id; }))
            return;
        const Calendar calendar = m_clock.calendar();
        const QString time = DateText::shortTime(started.session.startedAt, calendar);
        peek = Peek {Peek::Greeting {greeting() + QStringLiteral(" Started at ") + time + u'.'}};
    } else if (*started.awaySeconds >= awaySeconds()) {
        peek = Peek {Peek::WelcomeBack {*started.awaySeconds}};
    }
}

void AppModel::followFrontmostApplication()
{
    // A change of the window in front that no announcement brought (one made while start-up was
    // still connecting, or lost by a window manager starting over) is caught within a tick.
    const std::optional<platform::RunningApplication> front = m_platform.workspace().frontmostApplication();
    if ((front ? appInfo(*front) : std::nullopt) != m_foreground.app())
        appActivated(front);
}

void AppModel::flushForeground()
{
    const auto credited = m_foreground.flush(m_clock.uptime(), tracker.untracked().isPresent());
    if (!credited)
        return;
    credit(credited);
    reloadUsage();
}

void AppModel::credit(const std::optional<ForegroundClock::Credit>& credit)
{
    if (!credit)
        return;
    record("Crediting foreground time",
        [credit = *credit, day = today.untracked(), now = m_clock.now()](ActivityStore& store) {
            store.addForeground(credit.seconds, credit.app.bundleId, credit.app.name, credit.app.bundlePath, day, now);
        });
}

void AppModel::closeInterval(const QDateTime& at)
{
    if (!m_openInterval)
        return;
    record(
        "Closing an interval", [id = m_openInterval->id, at](ActivityStore& store) { store.extendInterval(id, at); });
    m_openInterval.reset();
}

void AppModel::openIntervalFor(const ForegroundClock::App& app, const QDateTime& at)
{
    // The id is made here, so that the writes queued after the insert lengthen this row.
    const AppInterval interval
        = ActivityStore::newInterval(app.bundleId, app.name, app.bundlePath, today.untracked(), at);
    m_openInterval = OpenInterval {interval.id, app};
    QFuture<bool> inserted = m_writes->run([store = &m_activity, interval] {
        return readLoggingFailure("Opening an interval", false, [&] {
            store->insertInterval(interval);
            return true;
        });
    });
    // A failed insert leaves no interval open, so that a later tick opens one again.
    platform::whenReady(inserted, &m_writeTask, [this, id = interval.id](bool stored) {
        if (!stored && m_openInterval && m_openInterval->id == id)
            m_openInterval.reset();
    });
}

void AppModel::updateInterval(const QDateTime& now)
{
    // While the user is at it the interval reaches the tick. Once the idle reading passes a tick it
    // waits at the last input: an end never moves back, so one carried through the idle minutes
    // before the session ends would count time that the session does not.
    const double idle = idleSeconds.untracked();
    const QDateTime lastInput = instantAfter(now, -idle);
    if (!tracker.untracked().isPresent()) {
        closeInterval(lastInput);
    } else if (m_openInterval) {
        const QDateTime end = idle < tickSeconds ? now : lastInput;
        record("Lengthening an interval",
            [id = m_openInterval->id, end](ActivityStore& store) { store.extendInterval(id, end); });
    } else if (const auto& front = m_foreground.app()) {
        openIntervalFor(*front, now);
    }
}

void AppModel::record(const char* what, std::function<void(ActivityStore&)> write)
{
    m_writes->run(
        [what, store = &m_activity, write = std::move(write)] { runLoggingFailure(what, [&] { write(*store); }); });
}

void AppModel::waitForWrites() const
{
    m_writes->drain();
}

void AppModel::nudgeIfDue(const QDateTime& now)
{
    const AppSettings& current = settings.untracked();
    const BreakAdvisor::Settings breakSettings {
        current.breakRemindersEnabled, current.breakAfterMinutes, current.nudgeRepeatMinutes};
    const bool suppressed = isFullscreen.untracked() || prompterActive.untracked();
    const auto& session = tracker.untracked().current();
    if (!session
        || !BreakAdvisor::shouldNudge(
            tracker.untracked(), idleSeconds.untracked(), breakSettings, m_breakState, now, suppressed))
        return;
    BreakAdvisor::recordNudge(m_breakState, session->id, now);
    saveBreakState();
    nudgePending = true;
    peek = Peek {Peek::BreakNudge {session->activeSeconds}};
}

} // namespace ostrel
