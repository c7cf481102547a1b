// Break nudges and their answers, the milestone pulses before a break, the daily recap and the
// greeting.
#include "Ostrel/App/AppModel.h"

#include "OstrelCore/Notch/IslandRules.h"
#include "OstrelCore/Reports/RecapScheduler.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/StorageLog.h"

#include <algorithm>

namespace ostrel {

namespace {

const QString breakStateKey = QStringLiteral("break_state");
const QString lastRecapDayKey = QStringLiteral("last_recap_day");

// An idle reading below this means the user is at the computer now.
constexpr double activeNowSeconds = 60;
// A break the user starts lasts at least this long before nudges come back.
constexpr qint64 shortestBreakMinutes = 15;

} // namespace

BreakAdvisor::State AppModel::loadBreakState(SettingsStore& store)
{
    const std::optional<QJsonValue> stored = store.json(breakStateKey);
    if (!stored || !stored->isObject())
        return {};
    return BreakAdvisor::State::fromJson(stored->toObject()).value_or(BreakAdvisor::State {});
}

void AppModel::saveBreakState()
{
    runLoggingFailure("Saving the break state", [&] { m_settingsStore.setJSON(m_breakState.toJson(), breakStateKey); });
}

void AppModel::takingBreak()
{
    nudgePending = false;
    if (const auto& session = tracker.untracked().current()) {
        const qint64 minutes = std::max(3 * settings.untracked().awayThresholdMinutes(), shortestBreakMinutes);
        BreakAdvisor::snooze(m_breakState, session->id, m_clock.now(), minutes);
        saveBreakState();
    }
    peek = Peek {Peek::BreakStarted {}};
}

void AppModel::snoozeBreak()
{
    nudgePending = false;
    if (const auto& session = tracker.untracked().current()) {
        BreakAdvisor::snooze(m_breakState, session->id, m_clock.now(), settings.untracked().snoozeMinutes);
        saveBreakState();
    }
    peek = std::nullopt;
}

QString AppModel::greeting() const
{
    const qint64 minute = m_clock.calendar().minuteOfDay(m_clock.now());
    const QString salutation = minute < 12 * 60 ? QStringLiteral("Good morning")
        : minute < 17 * 60                      ? QStringLiteral("Good afternoon")
                                                : QStringLiteral("Good evening");
    const QString name = settings.get().firstName();
    return name.isEmpty() ? salutation + u'.' : salutation + QStringLiteral(", ") + name + u'.';
}

std::optional<LocalDay> AppModel::lastRecapDay()
{
    if (!m_lastRecapDay) {
        const std::optional<QString> key = readLoggingFailure("Reading the last recap day", std::optional<QString>(),
            [&] { return m_settingsStore.string(lastRecapDayKey); });
        m_lastRecapDay = key ? std::optional(LocalDay(*key)) : std::nullopt;
    }
    return *m_lastRecapDay;
}

void AppModel::checkDailyRecap(const QDateTime& now)
{
    const auto notchBusy
        = [this] { return peek.untracked() || prompterActive.untracked() || nudgePending.untracked(); };
    if (m_recapReading || notchBusy())
        return;
    const AppSettings& current = settings.untracked();
    if (!RecapScheduler::shouldShow(int(m_clock.calendar().minuteOfDay(now)), int(current.dailyRecapMinute),
            today.untracked(), lastRecapDay(), double(dayStats.untracked().totalActiveSeconds), idleSeconds.untracked(),
            current.dailyRecapEnabled))
        return;
    // The card shows the story and the hours of the day as they are now: both are read first.
    m_recapReading = true;
    loadDayReads(true, [this, notchBusy] {
        m_recapReading = false;
        // What took the notch while the story was read keeps it; a later tick shows the recap.
        if (notchBusy())
            return;
        // Kept in memory first, so a failed save still allows one recap per day in this run.
        m_lastRecapDay = std::optional(today.untracked());
        runLoggingFailure(
            "Saving the last recap day", [&] { m_settingsStore.set(today.untracked().key(), lastRecapDayKey); });
        peek = Peek {Peek::DailyRecap {}};
    });
}

void AppModel::checkBreakMilestone()
{
    const AppSettings& current = settings.untracked();
    const auto& session = tracker.untracked().current();
    if (!current.breakRemindersEnabled || !current.liveNotch || prompterActive.untracked() || isFullscreen.untracked()
        || !session || idleSeconds.untracked() >= activeNowSeconds)
        return;
    if (m_announcedSession != session->id) {
        m_announcedSession = session->id;
        m_announcedMilestones.clear();
    }
    const std::optional<qint64> milestone
        = IslandRules::breakMilestone(session->activeSeconds, current.breakAfterMinutes, m_announcedMilestones);
    if (!milestone)
        return;
    // Marked at once: a milestone that finds the notch busy is skipped, not postponed. The daily
    // recap whose story is being read has taken the notch already.
    m_announcedMilestones.insert(*milestone);
    if (peek.untracked() || m_recapReading)
        return;
    peek = Peek {Peek::Pulse {
        QStringLiteral("Break in %1m \u00b7 %2 working").arg(*milestone).arg(compactDuration(session->activeSeconds)),
        QStringLiteral("cup.and.saucer")}};
}

} // namespace ostrel
