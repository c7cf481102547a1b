#include "OstrelCore/Reports/RecapScheduler.h"

#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Support/Instants.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// "1 copy", "2 copies"; the plural is given whole, as English plurals are not all "s".
QString counted(qint64 count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

bool RecapScheduler::shouldShow(int minuteOfDay, int recapMinute, const LocalDay& today,
    const std::optional<LocalDay>& lastShown, double workedSeconds, double idleSeconds, bool enabled)
{
    return enabled && minuteOfDay >= recapMinute && (!lastShown || *lastShown != today)
        && workedSeconds >= minimumWorkSeconds && idleSeconds < 60;
}

QString RecapScheduler::text(
    const RewindSummary& summary, double longestStretch, const QDateTime& day, const Calendar& calendar)
{
    QStringList lines {QStringLiteral("My day — ") + DateText::format(day, DateText::Fields::weekdayMonthDay, calendar),
        QStringLiteral("Worked %1 · %2 · longest stretch %3")
            .arg(compact(summary.activeSeconds), counted(summary.breaks, "break", "breaks"), compact(longestStretch))};
    if (!summary.topApps.isEmpty()) {
        QStringList apps;
        for (const AppSlice& app : summary.topApps.first(std::min<qsizetype>(3, summary.topApps.size())))
            apps.append(app.name + u' ' + compact(app.seconds));
        lines.append(QStringLiteral("Mostly in ") + apps.join(QStringLiteral(", ")));
    }
    QStringList captures;
    if (summary.screenshots > 0)
        captures.append(counted(summary.screenshots, "screenshot", "screenshots"));
    if (summary.copies > 0)
        captures.append(counted(summary.copies, "copy", "copies"));
    if (summary.voiceNotes > 0)
        captures.append(counted(summary.voiceNotes, "voice note", "voice notes"));
    if (!captures.isEmpty())
        lines.append(captures.join(QStringLiteral(" · ")));
    lines.append(QStringLiteral("— tracked privately with Tavrin"));
    return lines.join(u'\n');
}

QString RecapScheduler::compact(double seconds)
{
    // An endless duration is no measurement: it reads as none. The recap counts in minutes,
    // so under a minute is "0m"; from a minute on it reads as every other duration does.
    const qint64 s = std::isfinite(seconds) ? wholeSeconds(seconds) : 0;
    return s < 60 ? QStringLiteral("0m") : compactDuration(double(s));
}

} // namespace ostrel
