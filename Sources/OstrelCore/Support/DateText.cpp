#include "OstrelCore/Support/DateText.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/ICUText.h"

#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <QHash>

#include <map>
#include <memory>
#include <mutex>
#include <string>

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

// The pattern the locale gives a skeleton. Making a pattern generator loads the locale's data and
// costs far more than the formatting it serves, so each locale's generator is made once and each
// pattern asked for once; none when the locale has no generator.
std::optional<icu::UnicodeString> bestPattern(const icu::Locale& locale, DateText::Fields fields)
{
    struct Patterns {
        std::unique_ptr<icu::DateTimePatternGenerator> generator;
        QHash<int, icu::UnicodeString> bySkeleton;
    };
    static std::mutex lock;
    static std::map<std::string, Patterns> byLocale;
    const std::lock_guard guard(lock);
    Patterns& patterns = byLocale[locale.getName()];
    if (const auto known = patterns.bySkeleton.constFind(int(fields)); known != patterns.bySkeleton.cend())
        return *known;
    UErrorCode status = U_ZERO_ERROR;
    if (!patterns.generator)
        patterns.generator.reset(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (!patterns.generator || U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString pattern = patterns.generator->getBestPattern(icu::UnicodeString(skeleton(fields)), status);
    if (U_FAILURE(status))
        return std::nullopt;
    return *patterns.bySkeleton.insert(int(fields), pattern);
}

} // namespace

QString DateText::format(const QDateTime& instant, Fields fields, const Calendar& calendar)
{
    const QLocale& qtLocale = calendar.locale();
    const icu::Locale locale = ICUText::locale(qtLocale);
    UErrorCode status = U_ZERO_ERROR;
    if (const std::optional<icu::UnicodeString> pattern = bestPattern(locale, fields)) {
        icu::SimpleDateFormat formatter(*pattern, locale, status);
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
