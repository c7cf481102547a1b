// The ten-second step that turns passing time into the day's record, and the steps it shares with
// start, stop and application switches.
#include "Ostrel/App/AppModel.h"

#include "Ostrel/Infrastructure/System/PresentationDetector.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/PlatformServices.h"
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
        runLoggingFailure("Saving the open session", [&] { m_activity.save(*session); });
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
                           runLoggingFailure("Saving a resumed session", [&] { m_activity.save(resumed.session); });
                           m_savedSession = resumed.session;
                       },
                       [&](const WorkTracker::Ended& ended) {
                           runLoggingFailure(
                               "Ending a session", [&] { m_activity.end(ended.session, ended.endedAt, ended.reason); });
                           nudgePending = false;
                       },
                   },
            event);
    }
    reloadStats();
}

void AppModel::applyStarted(const WorkTracker::Started& started)
{
    runLoggingFailure("Saving a new session", [&] { m_activity.save(started.session); });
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
    runLoggingFailure("Crediting foreground time", [&] {
        m_activity.addForeground(credit->seconds, credit->app.bundleId, credit->app.name, credit->app.bundlePath,
            today.untracked(), m_clock.now());
    });
}

void AppModel::closeInterval(const QDateTime& at)
{
    if (!m_openInterval)
        return;
    runLoggingFailure("Closing an interval", [&] { m_activity.extendInterval(m_openInterval->id, at); });
    m_openInterval.reset();
}

void AppModel::openIntervalFor(const ForegroundClock::App& app, const QDateTime& at)
{
    m_openInterval = readLoggingFailure("Opening an interval", std::optional<OpenInterval>(), [&] {
        const AppInterval opened
            = m_activity.openInterval(app.bundleId, app.name, app.bundlePath, today.untracked(), at);
        return std::optional(OpenInterval {opened.id, app});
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
        runLoggingFailure("Lengthening an interval", [&] { m_activity.extendInterval(m_openInterval->id, end); });
    } else if (const auto& front = m_foreground.app()) {
        openIntervalFor(*front, now);
    }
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
