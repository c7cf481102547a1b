#include "OstrelCore/Support/DateText.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/ICUText.h"

#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace ostrel {

namespace {

// ICU skeletons: which fields, at which width; never an order or a separator.
const char16_t* skeleton(DateText::Fields fields)
{
    switch (fields) {
    case DateText::Fields::abbreviatedMonthDayYear: return u"yMMMd";
    case DateText::Fields::weekdayMonthDay: return u"EEEEMMMMd";
    case DateText::Fields::abbreviatedDateShortTime: return u"yMMMdjmm";
    case DateText::Fields::weekdayDayMonthYear: return u"EEEEdMMMMyyyy";
    case DateText::Fields::abbreviatedWeekdayDayMonth: return u"EEEdMMM";
    case DateText::Fields::numericDateTwentyFourHourTime: return u"yMMddHHmm";
    case DateText::Fields::abbreviatedMonthDay: return u"MMMd";
    }
    return u"yMMMd";
}

} // namespace

QString DateText::format(const QDateTime& instant, Fields fields, const Calendar& calendar)
{
    const QLocale& qtLocale = calendar.locale();
    const icu::Locale locale = ICUText::locale(qtLocale);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton(fields)), status);
        icu::SimpleDateFormat formatter(pattern, locale, status);
        if (U_SUCCESS(status)) {
            // Only the offset at this instant matters for the fields shown, so a fixed-offset zone
            // serves every QTimeZone, including those ICU has no identifier for.
            formatter.adoptTimeZone(new icu::SimpleTimeZone(
                calendar.timeZone().offsetFromUtc(instant) * 1000, icu::UnicodeString(u"Local")));
            icu::UnicodeString text;
            formatter.format(UDate(instant.toMSecsSinceEpoch()), text);
            return ICUText::toQString(text);
        }
    }
    return qtLocale.toString(instant.toTimeZone(calendar.timeZone()), QLocale::ShortFormat);
}

QString DateText::shortTime(const QDateTime& instant, const Calendar& calendar)
{
    return calendar.locale().toString(instant.toTimeZone(calendar.timeZone()).time(), QLocale::ShortFormat);
}

} // namespace ostrel
