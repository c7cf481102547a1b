#pragma once

#include "OstrelCore/Tracking/ActivityBucket.h"
#include "OstrelCore/Tracking/AppInterval.h"
#include "OstrelCore/Tracking/AppSlice.h"

#include <QDateTime>
#include <QList>

namespace ostrel {

class Calendar;
class LocalDay;

// Arithmetic over foreground intervals; pure functions of their arguments.
namespace ActivityTimeline {

// Seconds per application inside [from, to), most first.
QList<AppSlice> breakdown(const QList<AppInterval>& intervals, const QDateTime& from, const QDateTime& to);
// `count` slots of `slot` seconds from `start` with the foreground seconds inside each (at most the
// slot); empty for a count below 1 or a slot that is not a positive length.
QList<ActivityBucket> buckets(const QList<AppInterval>& intervals, const QDateTime& start, double slot, qint64 count);
// Slots between consecutive `bounds` (ascending) with the foreground seconds inside each; empty for
// fewer than two bounds.
QList<ActivityBucket> spans(const QList<AppInterval>& intervals, const QList<QDateTime>& bounds);
// The day's 24 clock hours as the calendar starts them (DayHours::starts).
QList<ActivityBucket> dayHours(const QList<AppInterval>& intervals, const LocalDay& day, const Calendar& calendar);
// For each of the day's 24 clock hours, the share during which the application was frontmost.
QList<double> hourly(
    const QList<AppInterval>& intervals, const QString& bundleId, const LocalDay& day, const Calendar& calendar);

} // namespace ActivityTimeline

} // namespace ostrel
