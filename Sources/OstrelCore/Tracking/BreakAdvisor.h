#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace ostrel {

class WorkTracker;

// When to nudge the user to take a break: at most three times per work session, spaced by the
// repeat interval, never during a snooze. The caller owns and stores the state.
namespace BreakAdvisor {

// An idle reading below this means the user is at the keyboard now.
inline constexpr double activeNowSeconds = 60;
inline constexpr qint64 maxNudgesPerStretch = 3;

// The bookkeeping of the one session it names; it survives a restart in the settings table.
struct State {
    std::optional<QString> sessionId;
    std::optional<QDateTime> lastNudgeAt;
    std::optional<QDateTime> snoozedUntil;
    qint64 nudges = 0;

    QJsonObject toJson() const;
    // None when "nudges" is missing or any member has the wrong shape.
    static std::optional<State> fromJson(const QJsonObject& object);

    bool operator==(const State&) const = default;
};

// The three break settings the rules read, under their settings names.
struct Settings {
    bool breakRemindersEnabled = true;
    qint64 breakAfterMinutes = 90;
    qint64 nudgeRepeatMinutes = 30;
};

// `suppressed` holds nudges back while something (full screen, the teleprompter) must not be
// interrupted.
bool shouldNudge(const WorkTracker& tracker, double idleSeconds, const Settings& settings, const State& state,
    const QDateTime& now, bool suppressed);
void recordNudge(State& state, const QString& sessionId, const QDateTime& now);
void snooze(State& state, const QString& sessionId, const QDateTime& now, qint64 minutes);

} // namespace BreakAdvisor

size_t qHash(const BreakAdvisor::State& state, size_t seed = 0);

} // namespace ostrel
