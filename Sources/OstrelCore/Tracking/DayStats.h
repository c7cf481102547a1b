#pragma once

#include "OstrelCore/Tracking/WorkSessionRecord.h"
#include "OstrelCore/Tracking/WorkTracker.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace ostrel {

// One day of work in numbers: sessions closer together than the break threshold count as one
// stretch, and every gap between stretches is a break.
struct DayStats {
    struct Span {
        QDateTime start;
        QDateTime end;

        bool operator==(const Span&) const = default;
    };

    std::optional<QDateTime> firstStart;
    qint64 totalActiveSeconds = 0;
    qint64 breaks = 0;
    qint64 longestStretchSeconds = 0;
    std::optional<Span> lastBreak;
    QList<Span> segments;

    std::optional<double> lastBreakSeconds() const;

    // The day's stored rows and the live session, which replaces its own stored row.
    static DayStats compute(const QList<WorkSessionRecord>& sessions,
        const std::optional<WorkTracker::Session>& current, double minBreakSeconds);
    // The active seconds of the same sessions in each slot between consecutive `bounds`, each
    // session's seconds spread evenly over its span (one without length counts where it starts):
    // slots covering the day add up to its `totalActiveSeconds`.
    static QList<double> activeSeconds(const QList<WorkSessionRecord>& sessions,
        const std::optional<WorkTracker::Session>& current, const QList<QDateTime>& bounds);

    // The segments count only by number, so that a tick that merely lengthens the running stretch
    // does not announce a change.
    friend bool operator==(const DayStats& a, const DayStats& b);
};

size_t qHash(const DayStats& stats, size_t seed = 0);

} // namespace ostrel
