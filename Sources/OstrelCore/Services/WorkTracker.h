#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// Turns idle samples into work sessions. This header holds the session value and the end reasons
// that the activity store writes.
struct WorkTracker {
    // A running or ended stretch of work; `id` is the row id in `work_sessions`.
    struct Session {
        QString id;
        QString day;
        QDateTime startedAt;
        QDateTime lastActiveAt;
        double activeSeconds = 0;

        bool operator==(const Session&) const = default;
    };

    enum class EndReason { away, sleep, locked, dayChange, quit };
};

// "away", "sleep", "locked", "day_change" or "quit".
QString toString(WorkTracker::EndReason reason);
std::optional<WorkTracker::EndReason> endReasonFromString(const QString& text);

} // namespace ostrel
