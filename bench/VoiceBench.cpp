// How long the offline rules take on one utterance. A sentence that no matcher takes (dictation, a
// question) costs the most: it reaches the last matcher and then tries every piece of a compound.
// The grammar compiles each pattern once, so the first run of a process pays for the compiling.
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Voice/QuickAnswers.h"
#include "OstrelCore/Voice/VoiceCommands.h"
#include "OstrelCore/Voice/WeatherQuery.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

void parseCommand(benchmark::State& state)
{
    const QString text = QStringLiteral("please open youtube in safari and search lofi beats");
    for (auto _ : state)
        benchmark::DoNotOptimize(VoiceCommands::parse(text));
}
BENCHMARK(parseCommand);

void parseDictation(benchmark::State& state)
{
    const QString text = QStringLiteral("I think we should meet tomorrow and then go over the plan and the budget");
    for (auto _ : state)
        benchmark::DoNotOptimize(VoiceCommands::parse(text));
}
BENCHMARK(parseDictation);

// Courtesies repeated many times over: the stripping must stay linear in their number.
void parseRepeatedCourtesies(benchmark::State& state)
{
    const QString text = QStringLiteral("please ").repeated(int(state.range(0))) + QStringLiteral("open safari");
    for (auto _ : state)
        benchmark::DoNotOptimize(VoiceCommands::parse(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(parseRepeatedCourtesies)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void quickAnswer(benchmark::State& state)
{
    AssistantContext context;
    context.now = QDateTime::currentDateTimeUtc();
    const Calendar calendar = Calendar::gregorian(QTimeZone("Asia/Kolkata"));
    const QLocale locale(QLocale::English, QLocale::India);
    const QString question = QStringLiteral("what is 5 plus 3 times 2 to the power of 4");
    for (auto _ : state)
        benchmark::DoNotOptimize(QuickAnswers::answer(question, context, calendar, locale));
}
BENCHMARK(quickAnswer);

void weatherForecast(benchmark::State& state)
{
    const QByteArray forecast = R"({"current":{"temperature_2m":27.6,"apparent_temperature":30.1,
        "relative_humidity_2m":74,"weather_code":2},"daily":{"temperature_2m_max":[31.2],
        "temperature_2m_min":[24.8],"precipitation_probability_max":[40]}})";
    for (auto _ : state)
        benchmark::DoNotOptimize(WeatherQuery::describe(QStringLiteral("Pune"), forecast));
}
BENCHMARK(weatherForecast);

} // namespace
