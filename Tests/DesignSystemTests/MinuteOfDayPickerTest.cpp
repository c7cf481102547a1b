#include "Ostrel/DesignSystem/Components/MinuteOfDayPicker.h"
#include "OstrelCore/Support/Calendar.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using ostrel::Calendar;
using ostrel::MinuteOfDayPicker;

TEST(MinuteOfDayPickerTest, SelectionOfAStoredMinute)
{
    const Calendar berlin = Calendar::gregorian(QTimeZone("Europe/Berlin"));
    const QDateTime noon(QDate(2026, 6, 10), QTime(12, 0), QTimeZone("Europe/Berlin"));
    // 29 March 2026: the clocks go from 02:00 straight to 03:00.
    const QDateTime springForward(QDate(2026, 3, 29), QTime(12, 0), QTimeZone("Europe/Berlin"));
    const struct {
        const char* what;
        int minute;
        QDateTime now;
        QDateTime shown;
    } cases[] = {
        {"midnight", 0, noon, QDateTime(QDate(2026, 6, 10), QTime(0, 0), QTimeZone("Europe/Berlin"))},
        {"the last minute", 1439, noon, QDateTime(QDate(2026, 6, 10), QTime(23, 59), QTimeZone("Europe/Berlin"))},
        {"7:05", 425, noon, QDateTime(QDate(2026, 6, 10), QTime(7, 5), QTimeZone("Europe/Berlin"))},
        {"skipped by the clock change", 150, springForward,
            QDateTime(QDate(2026, 3, 29), QTime(3, 0), QTimeZone("Europe/Berlin"))},
        {"after the change", 200, springForward,
            QDateTime(QDate(2026, 3, 29), QTime(3, 20), QTimeZone("Europe/Berlin"))},
        {"past the day", 1500, noon, noon},
        {"negative", -1, noon, noon},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MinuteOfDayPicker::selection(c.minute, c.now, berlin), c.shown) << c.what;
}
