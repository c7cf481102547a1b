#pragma once

#include "OstrelCore/Monitor/AppMemory.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ostrel {

// When the closed notch has something to say: a countdown's minute pulse, a break coming up, an
// application taking much of the memory. Pure rules; the caller passes the time and keeps the
// bookkeeping.
namespace IslandRules {

// Minutes before the break threshold at which a pulse announces the break.
inline constexpr std::array<qint64, 3> breakMilestones {15, 10, 5};

// Whether the whole minutes left dropped to a new value above 0 (the drop to 0 is the end).
bool timerShouldPulse(std::optional<qint64> previousMinutesLeft, qint64 minutesLeft);

// The nearest milestone that is due and not announced yet; only milestones below the threshold
// count, and none once the threshold is reached.
std::optional<qint64> breakMilestone(double continuousSeconds, qint64 thresholdMinutes, const QSet<qint64>& announced);

// The first application, in the order given, with a bundle path, at least `share` of `totalBytes`,
// and no alert (by bundle path) within the last `cooldown` seconds.
std::optional<AppMemory> memoryAlert(const std::vector<AppMemory>& apps, quint64 totalBytes,
    const QHash<QString, QDateTime>& lastAlerts, const QDateTime& now, double share, double cooldown);

} // namespace IslandRules

} // namespace ostrel
