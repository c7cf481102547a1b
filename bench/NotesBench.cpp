// How long the meeting notes and teleprompter rules take at realistic sizes: one follower update
// while a long take is read (the recogniser sends a new transcript several times a second), and
// merging and writing up an hour-long call.
#include "OstrelCore/Meetings/MeetingNotes.h"
#include "OstrelCore/Scripts/ScriptFollower.h"
#include "OstrelCore/Scripts/ScriptText.h"
#include "OstrelCore/Support/Calendar.h"

#include <QTimeZone>
#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

const QStringList vocabulary {"we", "will", "ship", "the", "quarterly", "release", "on", "friday", "after", "reviewing",
    "1990s", "numbers", "presentation", "with", "everyone", "today"};

QString sentence(int words, int offset = 0)
{
    QStringList out;
    for (int i = 0; i < words; ++i)
        out.append(vocabulary[(i + offset) % vocabulary.size()]);
    return out.join(u' ');
}

QString scriptBody(int words)
{
    QString body;
    for (int i = 0; i < words; i += 40)
        body += sentence(40, i) + QStringLiteral(".\n\n");
    return body;
}

// One update after `spoken` words of the session were already used: the steady-state cost.
void followerUpdate(benchmark::State& state)
{
    const int spoken = int(state.range(0));
    ScriptFollower fed(ScriptText::words(scriptBody(3000)));
    fed.update(sentence(spoken - 1));
    const QString transcript = sentence(spoken);
    for (auto _ : state) {
        ScriptFollower follower = fed;
        follower.update(transcript);
        benchmark::DoNotOptimize(follower.position());
    }
}
BENCHMARK(followerUpdate)->Arg(50)->Arg(1000);

void splitScript(benchmark::State& state)
{
    const QString body = scriptBody(3000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptText::words(body));
}
BENCHMARK(splitScript);

// Both tracks of an hour's call, a segment every 5 s each, half the microphone echoing the call.
std::pair<QList<MeetingNotes::Segment>, QList<MeetingNotes::Segment>> hourLongCall()
{
    QList<MeetingNotes::Segment> you;
    QList<MeetingNotes::Segment> others;
    for (int i = 0; i < 720; ++i) {
        const double start = i * 5.0;
        others.append({start, start + 4, MeetingNotes::Speaker::others, sentence(12, i)});
        you.append({start + 1, start + 3, MeetingNotes::Speaker::you, sentence(8, i % 2 == 0 ? i : i + 5)});
    }
    return {you, others};
}

void mergeHourLongCall(benchmark::State& state)
{
    const auto [you, others] = hourLongCall();
    for (auto _ : state)
        benchmark::DoNotOptimize(MeetingNotes::withoutCommands(MeetingNotes::merge(you, others)));
}
BENCHMARK(mergeHourLongCall);

void writeHourLongCallNotes(benchmark::State& state)
{
    const auto [you, others] = hourLongCall();
    const QList<MeetingNotes::Segment> segments = MeetingNotes::merge(you, others);
    const Calendar calendar = Calendar::gregorian(QTimeZone::utc());
    const QDateTime started = QDateTime::currentDateTimeUtc();
    const MeetingNotes::Summary summary {sentence(40), {sentence(6)}, {sentence(5), sentence(7)}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeetingNotes::chunks(MeetingNotes::transcriptText(segments), 12000));
        benchmark::DoNotOptimize(
            MeetingNotes::markdown(QStringLiteral("Call"), started, 3600, std::nullopt, summary, segments, calendar));
    }
}
BENCHMARK(writeHourLongCallNotes);

} // namespace
