#include "Support/QStringPrinter.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/DateText.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

Calendar calendarFor(const char* locale, int offsetHours = 0)
{
    return Calendar(QTimeZone(offsetHours * 3600), Qt::Sunday, QLocale(QString::fromLatin1(locale)));
}

} // namespace

TEST(DateTextTest, TheLocaleArrangesTheChosenFields)
{
    // 02:30 UTC on March 5th is still March 4th five hours west.
    const QDateTime march5(QDate(2025, 3, 5), QTime(2, 30), QTimeZone::utc());
    const QDateTime june3(QDate(2024, 6, 3), QTime(12, 0), QTimeZone::utc());
    const struct {
        QDateTime instant;
        DateText::Fields fields;
        Calendar calendar;
        QString text;
    } cases[] = {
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
    };
    for (const auto& [instant, fields, calendar, text] : cases)
        EXPECT_EQ(DateText::format(instant, fields, calendar), text) << calendar.locale().name().toStdString();
}
