#pragma once

#include "OstrelCore/Services/ActivityBucket.h"
#include "OstrelCore/Services/AppInterval.h"
#include "OstrelCore/Services/AppSlice.h"

#include <QDateTime>
#include <QList>

namespace ostrel {

// Arithmetic over foreground intervals; pure functions of their arguments.
namespace ActivityTimeline {

// Seconds per application inside [from, to), most first.
QList<AppSlice> breakdown(const QList<AppInterval>& intervals, const QDateTime& from, const QDateTime& to);
// `count` slots of `slot` seconds from `start` with the foreground seconds inside each (at most the
// slot); empty for a count below 1 or a slot that is not a positive length.
QList<ActivityBucket> buckets(const QList<AppInterval>& intervals, const QDateTime& start, double slot, qint64 count);
// For each of the 24 hours from `dayStart`, the share during which the application was frontmost.
QList<double> hourly(const QList<AppInterval>& intervals, const QString& bundleId, const QDateTime& dayStart);

} // namespace ActivityTimeline

} // namespace ostrel
