#include "Support/QStringPrinter.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/DateText.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

Calendar calendarFor(const char* locale, int offsetHours = 0)
{
    return Calendar(QTimeZone(offsetHours * 3600), Qt::Sunday, QLocale(QString::fromLatin1(locale)));
}

struct Case {
    QDateTime instant;
    DateText::Fields fields;
    Calendar calendar;
    QString text;
};

std::vector<Case> localeCases()
{
    // 02:30 UTC on March 5th is still March 4th five hours west.
    const QDateTime march5(QDate(2025, 3, 5), QTime(2, 30), QTimeZone::utc());
    const QDateTime june3(QDate(2024, 6, 3), QTime(12, 0), QTimeZone::utc());
    return {
        {march5, DateText::Fields::abbreviatedMonthDayYear, calendarFor("en_US", -5), u"Mar 4, 2025"_s},
        {march5, DateText::Fields::abbreviatedMonthDayYear, calendarFor("en_US", 0), u"Mar 5, 2025"_s},
        {march5, DateText::Fields::abbreviatedMonthDayYear, calendarFor("de_DE", 0), u"5. März 2025"_s},
        {march5, DateText::Fields::abbreviatedMonthDayYear, calendarFor("C", 0), u"Mar 5, 2025"_s},
        {june3, DateText::Fields::weekdayMonthDay, calendarFor("en_US"), u"Monday, June 3"_s},
        {june3, DateText::Fields::weekdayMonthDay, calendarFor("fr_FR"), u"lundi 3 juin"_s},
        {june3, DateText::Fields::weekdayMonthDay, calendarFor("de_DE"), u"Montag, 3. Juni"_s},
        {june3, DateText::Fields::abbreviatedWeekdayDayMonth, calendarFor("en_US"), u"Mon, Jun 3"_s},
        {june3, DateText::Fields::abbreviatedWeekdayDayMonth, calendarFor("en_GB"), u"Mon, 3 Jun"_s},
        {june3, DateText::Fields::weekdayDayMonthYear, calendarFor("en_US"), u"Monday, June 3, 2024"_s},
        {june3, DateText::Fields::weekdayDayMonthYear, calendarFor("en_GB"), u"Monday, 3 June 2024"_s},
        {june3, DateText::Fields::weekdayDayMonthYear, calendarFor("de_DE"), u"Montag, 3. Juni 2024"_s},
        {march5, DateText::Fields::abbreviatedDateShortTime, calendarFor("en_US", -5), u"Mar 4, 2025, 9:30\u202FPM"_s},
        {march5, DateText::Fields::abbreviatedDateShortTime, calendarFor("de_DE", 1), u"5. März 2025, 03:30"_s},
        // Hours and minutes, never seconds, also where Qt's own short format shows them (C).
        {march5, DateText::Fields::hourMinute, calendarFor("C", 3), u"5:30 AM"_s},
        {march5, DateText::Fields::hourMinute, calendarFor("en_US", -5), u"9:30 PM"_s},
        {march5, DateText::Fields::hourMinute, calendarFor("de_DE", 1), u"03:30"_s},
        {march5, DateText::Fields::hourMinute, calendarFor("en_GB", 0), u"02:30"_s},
    };
}

} // namespace

TEST(DateTextTest, TheLocaleArrangesTheChosenFields)
{
    for (const auto& [instant, fields, calendar, text] : localeCases())
        EXPECT_EQ(DateText::format(instant, fields, calendar), text) << calendar.locale().name().toStdString();
}

TEST(DateTextTest, WeekdayInitialsAreTheLocalesNarrowNamesAlsoInTheCLocale)
{
    const struct {
        const char* locale;
        QString mondayToSunday;
    } cases[] = {{"C", u"MTWTFSS"_s}, {"en_US", u"MTWTFSS"_s}, {"de_DE", u"MDMDFSS"_s}, {"fr_FR", u"LMMJVSD"_s}};
    for (const auto& c : cases) {
        QString initials;
        for (int day = 1; day <= 7; ++day)
            initials += DateText::narrowWeekday(day, QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(initials, c.mondayToSunday) << c.locale;
    }
}

// Patterns are kept per locale for every thread: threads that format at once, in locales new to
// the process, write what one thread alone writes.
TEST(DateTextTest, ThreadsFormattingAtOnceWriteWhatOneThreadWrites)
{
    const QDateTime instant(QDate(2024, 6, 3), QTime(12, 0), QTimeZone::utc());
    const std::vector<const char*> locales {"it_IT", "es_ES", "pt_BR", "nl_NL", "sv_SE", "pl_PL", "ja_JP", "tr_TR"};
    const std::vector<DateText::Fields> fields {DateText::Fields::abbreviatedMonthDayYear,
        DateText::Fields::weekdayMonthDay, DateText::Fields::abbreviatedDateShortTime,
        DateText::Fields::numericDateTwentyFourHourTime};
    const auto formatAll = [&](std::size_t first) {
        std::vector<QString> texts(locales.size() * fields.size());
        for (std::size_t n = 0; n < texts.size(); ++n) {
            const std::size_t i = (n + first) % texts.size();
            texts[i] = DateText::format(instant, fields[i % fields.size()], calendarFor(locales[i / fields.size()]));
        }
        return texts;
    };
    std::vector<std::vector<QString>> together(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < together.size(); ++t)
        threads.emplace_back([&, t] { together[t] = formatAll(t * 5); });
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<QString> alone = formatAll(0);
    EXPECT_FALSE(alone.front().isEmpty());
    for (const std::vector<QString>& texts : together)
        EXPECT_EQ(texts, alone);
}

// A date editor's format writes a date as the locale's pattern does: same fields, order and
// punctuation, quoted literals kept.
TEST(DateTextTest, TheEditorFormatWritesADateAsTheLocalesPatternDoes)
{
    const QDateTime march5(QDate(2025, 3, 5), QTime(12, 0), QTimeZone::utc());
    for (const char* locale : {"en_US", "en_GB", "de_DE", "C", "ja_JP", "es_ES"}) {
        for (const DateText::Fields fields :
            {DateText::Fields::abbreviatedMonthDay, DateText::Fields::abbreviatedMonthDayYear}) {
            const Calendar calendar = calendarFor(locale);
            const QString format = DateText::editorFormat(fields, calendar);
            EXPECT_EQ(calendar.locale().toString(march5.date(), format), DateText::format(march5, fields, calendar))
                << locale << " " << format.toStdString();
        }
    }
    EXPECT_EQ(DateText::editorFormat(DateText::Fields::abbreviatedMonthDay, calendarFor("en_US")), u"MMM d"_s);
}
