#pragma once

#include "OstrelCore/Support/RawValue.h"
#include "OstrelCore/Tracking/WorkSessionRecord.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace ostrel {

class LocalDay;

// Turns the model's idle samples into work sessions. A plain value: every instant, uptime and idle
// reading, day and threshold is an argument, and the caller applies the returned events in order.
class WorkTracker {
public:
    // A running or ended stretch of work; `id` is the row id in `work_sessions`.
    struct Session {
        QString id;
        QString day;
        QDateTime startedAt;
        QDateTime lastActiveAt;
        double activeSeconds = 0;

        // The credited seconds as stored: whole seconds, halves away from zero, never negative.
        qint64 wholeActiveSeconds() const;
        // The session in the shape of its row, still open.
        WorkSessionRecord record() const;

        QJsonObject toJson() const;
        static std::optional<Session> fromJson(const QJsonObject& object);

        bool operator==(const Session&) const = default;
    };

    enum class EndReason { away, sleep, locked, dayChange, quit };

    struct Started {
        Session session;
        // The pause since the day's previous session ended; absent for the day's first session.
        std::optional<double> awaySeconds;
        bool operator==(const Started&) const = default;
    };
    struct Resumed {
        Session session;
        bool operator==(const Resumed&) const = default;
    };
    struct Ended {
        Session session;
        QDateTime endedAt;
        EndReason reason = EndReason::away;
        bool operator==(const Ended&) const = default;
    };
    using Event = std::variant<Started, Resumed, Ended>;

    // The credit of one sample never exceeds this, so a stalled timer or an unreported sleep adds
    // at most two minutes.
    static constexpr double maximumCredit = 120;

    explicit WorkTracker(const LocalDay& day);

    const std::optional<Session>& current() const { return m_current; }
    const QString& dayKey() const { return m_dayKey; }
    const std::optional<QDateTime>& lastEndedAt() const { return m_lastEndedAt; }
    const std::optional<Session>& lastEnded() const { return m_lastEnded; }
    const std::optional<double>& lastSampleUptime() const { return m_lastSampleUptime; }
    double provisionalIdle() const { return m_provisionalIdle; }

    bool isPresent() const { return m_current.has_value(); }
    double continuousSeconds() const { return m_current ? m_current->activeSeconds : 0; }

    // One idle sample: `uptime` on a clock that stands still during sleep, `idleSeconds` since the
    // last input, and the away threshold in seconds. Returns no, one or two events.
    QList<Event> sample(
        double uptime, double idleSeconds, const QDateTime& now, const LocalDay& day, double awaySeconds);
    // Sleep, screen lock or quit: ends the running session at `now`.
    QList<Event> pause(const QDateTime& now, EndReason reason);
    // The state for a fresh start of the program: the last stored session of `day` (when it is of
    // that day) can be resumed, nothing runs.
    void restore(const std::optional<WorkSessionRecord>& last, const LocalDay& day);

    QJsonObject toJson() const;
    static std::optional<WorkTracker> fromJson(const QJsonObject& object);

    bool operator==(const WorkTracker&) const = default;

private:
    WorkTracker() = default;
    std::optional<Ended> endCurrent(const QDateTime& at, EndReason reason);

    std::optional<Session> m_current;
    QString m_dayKey;
    std::optional<QDateTime> m_lastEndedAt;
    std::optional<Session> m_lastEnded;
    std::optional<double> m_lastSampleUptime;
    double m_provisionalIdle = 0;
};

template <>
struct RawValues<WorkTracker::EndReason> {
    using Reason = WorkTracker::EndReason;
    static constexpr std::array cases {
        std::pair {Reason::away, "away"},
        std::pair {Reason::sleep, "sleep"},
        std::pair {Reason::locked, "locked"},
        std::pair {Reason::dayChange, "day_change"},
        std::pair {Reason::quit, "quit"},
    };
};

size_t qHash(const WorkTracker::Session& session, size_t seed = 0);
size_t qHash(const WorkTracker::Event& event, size_t seed = 0);

} // namespace ostrel
