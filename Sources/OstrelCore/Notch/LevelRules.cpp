#include "OstrelCore/Notch/LevelRules.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// A level as the bar shows it: a reading past either end shows that end, and one that is no
// number shows an empty bar.
double bounded(double level)
{
    return std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 0.0;
}

} // namespace

double LevelRules::stepped(double level, bool up, bool fine)
{
    const double steps = fine ? 64 : 16;
    const double next = (std::round(level * steps) + (up ? 1 : -1)) / steps;
    return std::clamp(next, 0.0, 1.0);
}

int LevelRules::percent(double level)
{
    return int(std::round(bounded(level) * 100));
}

double LevelRules::fillWidth(double available, double level)
{
    level = bounded(level);
    if (level <= 0)
        return 0;
    return std::max(available * level, minimumFill);
}

QString LevelRules::volumeSymbol(double level, bool muted)
{
    level = bounded(level);
    if (muted || level == 0)
        return QStringLiteral("speaker.slash.fill");
    if (level < 0.34)
        return QStringLiteral("speaker.wave.1.fill");
    if (level < 0.67)
        return QStringLiteral("speaker.wave.2.fill");
    return QStringLiteral("speaker.wave.3.fill");
}

QString LevelRules::brightnessSymbol(double level)
{
    return bounded(level) < 0.3 ? QStringLiteral("sun.min.fill") : QStringLiteral("sun.max.fill");
}

QString LevelRules::spokenValue(double level)
{
    return QStringLiteral("%1 percent").arg(percent(level));
}

} // namespace ostrel
