#include "OstrelCore/Support/DateText.h"

#include "OstrelCore/Support/Calendar.h"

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
    case DateText::Fields::abbreviatedMonthDayYear:
        return u"yMMMd";
    case DateText::Fields::weekdayMonthDay:
        return u"EEEEMMMMd";
    case DateText::Fields::abbreviatedDateShortTime:
        return u"yMMMdjmm";
    case DateText::Fields::weekdayDayMonthYear:
        return u"EEEEdMMMMyyyy";
    case DateText::Fields::abbreviatedWeekdayDayMonth:
        return u"EEEdMMM";
    }
    return u"yMMMd";
}

QString fromICU(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

QString DateText::format(const QDateTime& instant, Fields fields, const Calendar& calendar)
{
    // Qt's "C" locale is ICU's POSIX English.
    const QLocale& qtLocale = calendar.locale();
    const icu::Locale locale(qtLocale.language() == QLocale::C ? "en_US_POSIX" : qtLocale.name().toUtf8().constData());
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
            return fromICU(text);
        }
    }
    return qtLocale.toString(instant.toTimeZone(calendar.timeZone()), QLocale::ShortFormat);
}

} // namespace ostrel
