#include "OstrelCore/Support/RelativeDateText.h"

#include "OstrelCore/Support/ICUText.h"

#include <QDateTime>
#include <QLocale>

#include <unicode/reldatefmt.h>

#include <cmath>

namespace ostrel {

namespace {

struct Unit {
    double seconds;
    URelativeDateTimeUnit unit;
};

// Calendar units by their usual length: enough to pick the unit and its count.
constexpr Unit units[] = {
    {365.0 * 86400, UDAT_REL_UNIT_YEAR},
    {30.0 * 86400, UDAT_REL_UNIT_MONTH},
    {7.0 * 86400, UDAT_REL_UNIT_WEEK},
    {86400, UDAT_REL_UNIT_DAY},
    {3600, UDAT_REL_UNIT_HOUR},
    {60, UDAT_REL_UNIT_MINUTE},
};

} // namespace

QString RelativeDateText::named(const QDateTime& instant, const QDateTime& now, const QLocale& locale)
{
    const double offset = now.msecsTo(instant) / 1000.0;
    double count = std::trunc(offset);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const Unit& candidate : units) {
        if (std::abs(offset) >= candidate.seconds) {
            count = std::trunc(offset / candidate.seconds);
            unit = candidate.unit;
            break;
        }
    }
    const icu::Locale icuLocale = ICUText::locale(locale);
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    if (U_SUCCESS(status))
        formatter.format(count, unit, text, status);
    if (U_FAILURE(status))
        return locale.toString(instant, QLocale::ShortFormat);
    return ICUText::toQString(text);
}

} // namespace ostrel
