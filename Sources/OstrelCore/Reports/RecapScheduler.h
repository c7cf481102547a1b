#pragma once

#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/RewindSummary.h"

#include <QDateTime>

#include <QString>

#include <optional>

namespace ostrel {

class Calendar;

// When the end-of-day recap is offered, and the plain text the user can share. No state: the day
// it was last offered is kept by the caller.
struct RecapScheduler {
    // Less work than this (30 minutes) is not worth a recap.
    static constexpr double minimumWorkSeconds = 1800;

    // True once per day, from `recapMinute` on, after enough work and while the user is at the
    // computer (less than a minute idle).
    static bool shouldShow(int minuteOfDay, int recapMinute, const LocalDay& today,
        const std::optional<LocalDay>& lastShown, double workedSeconds, double idleSeconds, bool enabled);

    // A few plain lines about the day: its date (as the calendar's locale writes weekday, month
    // and day), time worked with breaks and the longest stretch, the top three applications and
    // the captures, when there are any.
    static QString text(
        const RewindSummary& summary, double longestStretch, const QDateTime& day, const Calendar& calendar);

    // Whole minutes under an hour ("59m"), else hours and any minutes ("2h", "1h 1m"). Negative or
    // non-finite input reads as 0.
    static QString compact(double seconds);
};

} // namespace ostrel
