#include "OstrelCore/Notch/IslandRules.h"

#include "OstrelCore/Support/Instants.h"

namespace ostrel::IslandRules {

bool timerShouldPulse(std::optional<qint64> previousMinutesLeft, qint64 minutesLeft)
{
    return previousMinutesLeft && minutesLeft < *previousMinutesLeft && minutesLeft > 0;
}

std::optional<qint64> breakMilestone(double continuousSeconds, qint64 thresholdMinutes, const QSet<qint64>& announced)
{
    const double minutesToBreak = double(thresholdMinutes) - continuousSeconds / 60;
    // Also answers none for a reading that is no number.
    if (!(minutesToBreak > 0))
        return std::nullopt;
    std::optional<qint64> due;
    for (const qint64 milestone : breakMilestones) {
        if (minutesToBreak <= double(milestone) && !announced.contains(milestone) && milestone < thresholdMinutes
            && (!due || milestone < *due))
            due = milestone;
    }
    return due;
}

std::optional<AppMemory> memoryAlert(const std::vector<AppMemory>& apps, quint64 totalBytes,
    const QHash<QString, QDateTime>& lastAlerts, const QDateTime& now, double share, double cooldown)
{
    if (totalBytes == 0)
        return std::nullopt;
    for (const AppMemory& app : apps) {
        if (!app.bundlePath || double(app.bytes) / double(totalBytes) < share)
            continue;
        const auto last = lastAlerts.constFind(*app.bundlePath);
        if (last == lastAlerts.cend() || secondsBetween(*last, now) >= cooldown)
            return app;
    }
    return std::nullopt;
}

} // namespace ostrel::IslandRules
