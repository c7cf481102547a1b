#include "OstrelCore/Support/DateText.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/ICUText.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <QHash>
#include <QStringList>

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
    case DateText::Fields::hourMinute: return u"jmm";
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

// A formatter for the fields in the locale's pattern. Making one loads the locale's symbols and
// costs far more than formatting with it, so each thread keeps one per locale and fields (a
// formatter is not safe to share); none when the locale gives no pattern.
icu::SimpleDateFormat* keptFormatter(const icu::Locale& locale, DateText::Fields fields)
{
    thread_local std::map<std::pair<std::string, int>, std::unique_ptr<icu::SimpleDateFormat>> kept;
    std::unique_ptr<icu::SimpleDateFormat>& slot = kept[{locale.getName(), int(fields)}];
    if (!slot) {
        const std::optional<icu::UnicodeString> pattern = bestPattern(locale, fields);
        if (!pattern)
            return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::SimpleDateFormat>(*pattern, locale, status);
        if (U_FAILURE(status))
            return nullptr;
        slot = std::move(made);
    }
    return slot.get();
}

} // namespace

QString DateText::format(const QDateTime& instant, Fields fields, const Calendar& calendar)
{
    const QLocale& qtLocale = calendar.locale();
    if (icu::SimpleDateFormat* formatter = keptFormatter(ICUText::locale(qtLocale), fields)) {
        // Only the offset at this instant matters for the fields shown, so a fixed-offset zone
        // serves every QTimeZone, including those ICU has no identifier for.
        formatter->adoptTimeZone(
            new icu::SimpleTimeZone(calendar.timeZone().offsetFromUtc(instant) * 1000, icu::UnicodeString(u"Local")));
        icu::UnicodeString text;
        formatter->format(UDate(instant.toMSecsSinceEpoch()), text);
        return ICUText::toQString(text);
    }
    return qtLocale.toString(instant.toTimeZone(calendar.timeZone()), QLocale::ShortFormat);
}

QString DateText::editorFormat(Fields fields, const Calendar& calendar)
{
    const std::optional<icu::UnicodeString> found = bestPattern(ICUText::locale(calendar.locale()), fields);
    if (!found)
        return calendar.locale().dateFormat(QLocale::ShortFormat);
    const QString pattern = ICUText::toQString(*found);
    // Quoted text and punctuation are the same in both; a run of one field letter is written
    // with Qt's letters for the same width, and letters Qt reads otherwise are left out.
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            const bool escaped = i + 1 < pattern.size() && pattern.at(i + 1) == u'\'';
            quoted = escaped ? quoted : !quoted;
            result += escaped ? QStringLiteral("''") : QString(c);
            i += escaped ? 2 : 1;
            continue;
        }
        // Only ASCII letters name fields in either; other letters (年, 月) are text.
        if (quoted || c.unicode() > 0x7F || !c.isLetter()) {
            result += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        if (c == u'y')
            result += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == u'M' || c == u'L')
            result += QString(std::min<qsizetype>(run, 4), u'M');
        else if (c == u'd')
            result += QString(std::min<qsizetype>(run, 2), u'd');
        else if (c == u'E' || c == u'c')
            result += run <= 3 ? QStringLiteral("ddd") : QStringLiteral("dddd");
        i += run;
    }
    return result;
}

QString DateText::narrowWeekday(int weekday, const QLocale& locale)
{
    // Loading a locale's symbols costs far more than reading them: each locale's are read once.
    static std::mutex lock;
    static std::map<std::string, QStringList> byLocale;
    const icu::Locale icuLocale = ICUText::locale(locale);
    const std::lock_guard guard(lock);
    QStringList& names = byLocale[icuLocale.getName()];
    if (names.isEmpty()) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::DateFormatSymbols symbols(icuLocale, status);
        int32_t count = 0;
        const icu::UnicodeString* read
            = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::NARROW);
        // ICU counts from Sunday, at index 1.
        for (int day = 1; U_SUCCESS(status) && read && count == 8 && day <= 7; ++day)
            names << ICUText::toQString(read[day % 7 + 1]);
    }
    return names.size() == 7 && weekday >= 1 && weekday <= 7 ? names.at(weekday - 1)
                                                             : locale.dayName(weekday, QLocale::NarrowFormat);
}

QString DateText::shortTime(const QDateTime& instant, const Calendar& calendar)
{
    return format(instant, Fields::hourMinute, calendar);
}

} // namespace ostrel
