// Dates and times as the views write them: a tab of the notch writes dozens on its first build
// (each row's time, each card's date), so each must cost next to nothing once the locale's data
// is loaded.

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/DateText.h"

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

void formatDate(benchmark::State& state)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"), Qt::Monday,
        QLocale(state.range(0) == 0 ? QStringLiteral("en_US") : QStringLiteral("de_DE")));
    const auto fields = DateText::Fields(state.range(1));
    QDateTime instant(QDate(2026, 3, 4), QTime(15, 7), calendar.timeZone());
    for (auto _ : state) {
        instant = instant.addSecs(61);
        benchmark::DoNotOptimize(DateText::format(instant, fields, calendar));
    }
}
BENCHMARK(formatDate)
    ->ArgsProduct({{0, 1}, {int(DateText::Fields::hourMinute), int(DateText::Fields::weekdayMonthDay)}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
