#pragma once

#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/ActivityBucket.h"
#include "OstrelCore/Tracking/AppInterval.h"

#include <QList>

#include <optional>

namespace ostrel {

class Calendar;

// What the Today tab's strips of dots show: the busy share of each five-minute slot of a day, and
// of each clock hour of the last seven days. A slot still to come has no value.
struct StripSlots {
    static constexpr int dayColumns = 48; // half hours
    static constexpr int dayRows = 6; // five minutes each
    static constexpr double daySlot = 300;
    static constexpr int weekDays = 7;
    static constexpr int weekHours = 24;

    // The day's 288 five-minute slots from its start.
    static QList<ActivityBucket> day(const QList<AppInterval>& intervals, const QDateTime& dayStart);
    // The last slot with a value: the slot holding `now` on today, the last slot on a past day (no now).
    static qint64 nowIndex(const QDateTime& dayStart, const std::optional<QDateTime>& now);
    // The slot of a dot: column c is the half hour c, rows go down in five-minute steps.
    static int dayIndex(int column, int row) { return column * dayRows + row; }
    static std::optional<double> dayValue(const QList<ActivityBucket>& buckets, qint64 nowIndex, int column, int row);

    struct WeekRow {
        LocalDay day;
        QList<ActivityBucket> hours; // the day's clock hours
    };
    // Six days before `today` through `today`, oldest first.
    static QList<WeekRow> week(const QList<AppInterval>& intervals, const LocalDay& today, const Calendar& calendar);
    static std::optional<double> weekValue(const QList<WeekRow>& rows, const QDateTime& now, int column, int row);
};

} // namespace ostrel
