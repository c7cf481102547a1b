#include "Support/QStringPrinter.h"

#include "OstrelCore/Reports/RecapScheduler.h"
#include "OstrelCore/Support/Calendar.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

using namespace ostrel;
using namespace Qt::StringLiterals;

TEST(RecapSchedulerTest, ShouldShow)
{
    const LocalDay today(u"2024-06-03"_s);
    const LocalDay yesterday(u"2024-06-02"_s);
    const struct {
        int minute;
        std::optional<LocalDay> lastShown;
        double worked;
        double idle;
        bool enabled;
        bool shows;
        const char* why;
    } cases[] = {
        {1080, std::nullopt, 1800, 0, true, true, "at the recap minute, enough work, at the computer"},
        {1079, std::nullopt, 1800, 0, true, false, "one minute early"},
        {1439, yesterday, 7200, 59.9, true, true, "shown yesterday"},
        {1200, today, 7200, 0, true, false, "already shown today"},
        {1200, std::nullopt, 1799.9, 0, true, false, "not quite enough work"},
        {1200, std::nullopt, 1800, 60, true, false, "idle for a minute"},
        {1200, std::nullopt, 7200, 0, false, false, "switched off"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecapScheduler::shouldShow(c.minute, 1080, today, c.lastShown, c.worked, c.idle, c.enabled), c.shows)
            << c.why;
}

TEST(RecapSchedulerTest, CompactDurations)
{
    const std::pair<double, const char*> cases[] = {{0, "0m"}, {59, "0m"}, {60, "1m"}, {3599, "59m"}, {3599.99, "59m"},
        {3600, "1h"}, {3659, "1h"}, {3660, "1h 1m"}, {7230, "2h"}, {86399, "23h 59m"}, {360000, "100h"}, {-30, "0m"},
        {std::numeric_limits<double>::quiet_NaN(), "0m"}, {std::numeric_limits<double>::infinity(), "0m"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(RecapScheduler::compact(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(RecapSchedulerTest, ShareText)
{
    // 02:00 UTC on June 4th is the evening of Monday, June 3rd, four hours west.
    const Calendar calendar(QTimeZone(-4 * 3600), Qt::Sunday, QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime evening(QDate(2024, 6, 4), QTime(2, 0), QTimeZone::utc());
    const auto app = [](const char* name, double seconds) {
        return AppSlice {QString::fromLatin1(name).toLower(), QString::fromLatin1(name), std::nullopt, seconds};
    };
    const auto summary = [](double active, qint64 breaks, qint64 screenshots, qint64 copies, qint64 voiceNotes,
                             QList<AppSlice> topApps = {}) {
        RewindSummary s;
        s.activeSeconds = active;
        s.breaks = breaks;
        s.screenshots = screenshots;
        s.copies = copies;
        s.voiceNotes = voiceNotes;
        s.topApps = std::move(topApps);
        return s;
    };
    const struct {
        RewindSummary summary;
        double longest;
        const char* text;
    } cases[] = {
        {summary(3660, 1, 0, 0, 0), 1800,
            "My day — Monday, June 3\nWorked 1h 1m · 1 break · longest stretch 30m\n— tracked privately with Tavrin"},
        {summary(27000, 0, 1, 0, 2,
             {app("Code", 9000), app("Firefox", 3600), app("Slack", 1260), app("Mail", 600), app("Files", 59)}),
            7230,
            "My day — Monday, June 3\nWorked 7h 30m · 0 breaks · longest stretch 2h\n"
            "Mostly in Code 2h 30m, Firefox 1h, Slack 21m\n1 screenshot · 2 voice notes\n— tracked privately with "
            "Tavrin"},
        {summary(59, 2, 3, 1, 1, {app("Code", 59)}), 0,
            "My day — Monday, June 3\nWorked 0m · 2 breaks · longest stretch 0m\nMostly in Code 0m\n"
            "3 screenshots · 1 copy · 1 voice note\n— tracked privately with Tavrin"},
        {summary(7200, 12, 0, 1200, 0), 3600,
            "My day — Monday, June 3\nWorked 2h · 12 breaks · longest stretch 1h\n1200 copies\n"
            "— tracked privately with Tavrin"},
    };
    for (const auto& [day, longest, text] : cases)
        EXPECT_EQ(RecapScheduler::text(day, longest, evening, calendar), QString::fromUtf8(text));
}
