#include "Ostrel/Features/Today/TodayText.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/DateText.h"

namespace ostrel {

QString TodayText::range(const QDateTime& from, const QDateTime& to, const Calendar& calendar)
{
    return DateText::shortTime(from, calendar) + QStringLiteral(" – ") + DateText::shortTime(to, calendar);
}

QString TodayText::windowLabel(int minutes)
{
    if (minutes % 60 == 0)
        return QString::number(minutes / 60) + u'h';
    if (minutes <= 60)
        return QString::number(minutes) + u'm';
    // 'g' drops a trailing ".0"; six significant digits is far more than a window needs.
    return QString::number(minutes / 60.0, 'g', 6) + u'h';
}

QString TodayText::hourLabel(int hour)
{
    if (hour == 0)
        return QStringLiteral("12a");
    if (hour == 12)
        return QStringLiteral("12p");
    return hour > 12 ? QString::number(hour - 12) + u'p' : QString::number(hour) + u'a';
}

} // namespace ostrel
