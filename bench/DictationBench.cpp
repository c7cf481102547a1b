// How long the dictation text rules take on one long utterance and one meeting segment. The
// dictionary compiles its patterns on every call, so its cost grows with the number of entries.
#include "OstrelCore/Dictation/CorrectionLearner.h"
#include "OstrelCore/Dictation/DictationCleaner.h"
#include "OstrelCore/Dictation/DictationStyle.h"
#include "OstrelCore/Dictation/PersonalDictionary.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

QString utterance()
{
    return QStringLiteral("um so i think we should meet at five, sorry six on monday no wait tuesday "
                          "and the the plan is to call kevin about the kubernetis roll out and then "
                          "scratch that we will meet at 530 in the new york office i mean the london office");
}

QString segment()
{
    return utterance().repeated(8);
}

QStringList dictionary(int userWords)
{
    QStringList words;
    for (int i = 0; i < userWords; ++i)
        words.append(QStringLiteral("Projectname%1").arg(QChar(u'a' + i % 26)) + QString(i / 26, u'x'));
    words.append({"Kubernetes", "New York", "Kovan"});
    return PersonalDictionary::words(words);
}

void cleanUtterance(benchmark::State& state)
{
    const QString text = utterance();
    for (auto _ : state)
        benchmark::DoNotOptimize(DictationCleaner::clean(text));
}
BENCHMARK(cleanUtterance);

// A text made of correction or restart markers: the corrections applied are bounded, so the time
// grows linearly with the text.
void cleanRepeatedMarkers(benchmark::State& state, const char* piece)
{
    const QString text = QString::fromLatin1(piece).repeated(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DictationCleaner::clean(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(cleanRepeatedMarkers, corrections, "five, sorry six ")
    ->Arg(1000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(cleanRepeatedMarkers, restarts, "scratch that no sorry ")
    ->Arg(1000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void dictionaryOnSegment(benchmark::State& state)
{
    const QString text = segment();
    const QStringList words = dictionary(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PersonalDictionary::apply(text, words));
}
BENCHMARK(dictionaryOnSegment)->Arg(10)->Arg(50);

void wholePipeline(benchmark::State& state)
{
    const QString heard = utterance();
    const QStringList words = dictionary(20);
    const QMap<QString, QString> learned {{"kevin", "Kovan"}, {"jira", "JIRA"}};
    const QList<Snippet> snippets {{"my address", "12 Example Street"}, {"brb", "be right back"}};
    for (auto _ : state) {
        const QString text = CorrectionLearner::applyLearned(
            PersonalDictionary::apply(DictationCleaner::clean(heard), words), learned);
        benchmark::DoNotOptimize(DictationStyle::expand(DictationStyle::apply(ToneStyle::casual, text), snippets));
    }
}
BENCHMARK(wholePipeline);

} // namespace
