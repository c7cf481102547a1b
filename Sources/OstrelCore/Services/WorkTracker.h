#pragma once

#include "OstrelCore/Support/RawValue.h"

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

template <>
struct RawValues<WorkTracker::EndReason> {
    using Reason = WorkTracker::EndReason;
    static constexpr std::array cases {
        std::pair { Reason::away, "away" },
        std::pair { Reason::sleep, "sleep" },
        std::pair { Reason::locked, "locked" },
        std::pair { Reason::dayChange, "day_change" },
        std::pair { Reason::quit, "quit" },
    };
};

} // namespace ostrel
