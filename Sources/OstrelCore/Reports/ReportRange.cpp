#include "OstrelCore/Reports/ReportRange.h"

#include "OstrelCore/Support/HashOptional.h"

#include <algorithm>

namespace ostrel {

QList<LocalDay> ReportRange::days(const LocalDay& today, const Calendar& calendar) const
{
    switch (m_kind) {
    case Kind::today: return {today};
    case Kind::yesterday: return {today.adding(-1, calendar)};
    case Kind::lastSevenDays: return LocalDay::days(today.adding(-6, calendar), today, calendar);
    case Kind::custom: break;
    }
    const LocalDay lower = std::min(*m_from, *m_to);
    const LocalDay upper = std::min(std::max(*m_from, *m_to), today);
    return LocalDay::days(lower, upper, calendar);
}

QString ReportRange::fileName(const LocalDay& today, const Calendar& calendar) const
{
    const QList<LocalDay> list = days(today, calendar);
    if (list.isEmpty())
        return QStringLiteral("Tavrin Report.xlsx");
    if (list.first() == list.last())
        return QStringLiteral("Tavrin Report %1.xlsx").arg(list.first().key());
    return QStringLiteral("Tavrin Report %1 to %2.xlsx").arg(list.first().key(), list.last().key());
}

size_t qHash(const ReportRange& range, size_t seed)
{
    return qHashMulti(seed, int(range.kind()), hashOptional(range.from()), hashOptional(range.to()));
}

} // namespace ostrel
