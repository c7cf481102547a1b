// How fast speech becomes text. The recording is three seconds of speech ("please set a timer for
// five minutes in the kitchen", 16 kHz mono) in bench/Data. The goal: from the end of the audio to
// the final text at most 1 s, on the decoder's own thread while the audio arrives in real time,
// the first utterance (whose key reads the model) included.
#include "OstrelCore/Speech/AudioBuffer.h"
#include "OstrelCore/Speech/PcmResampler.h"
#include "Platform/Linux/SphinxSpeechEngine.h"
#include "Platform/RecognitionRequest.h"
#include "Support/WavBuffers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace platform;

namespace {

// One utterance: `paced` feeds the audio at its real speed, else all at once. Returns the seconds
// from the end of the audio to the final text.
double recognise(SphinxSpeechEngine& engine, const std::vector<ostrel::AudioBuffer>& buffers, bool paced, QString* text)
{
    std::mutex mutex;
    std::condition_variable done;
    std::optional<QString> final;
    auto request = engine.recognize({}, [&](const SpeechEngine::Result& result) {
        if (!result.isFinal)
            return;
        const std::lock_guard guard(mutex);
        final = result.text;
        done.notify_all();
    });
    for (const ostrel::AudioBuffer& buffer : buffers) {
        request->append(buffer);
        if (paced)
            std::this_thread::sleep_for(std::chrono::microseconds(buffer.frames() * 1'000'000 / 16'000));
    }
    const auto end = std::chrono::steady_clock::now();
    request->endAudio();
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return final.has_value(); });
    *text = *final;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - end).count();
}

void finalTextAfterSpeech(benchmark::State& state, bool paced)
{
    const auto buffers = wavBuffers(QStringLiteral(TAVRIN_SOURCE_DIR "/bench/Data/timer-request.wav"));
    SphinxSpeechEngine engine;
    QString text;
    recognise(engine, buffers, false, &text); // loads the model
    for (auto _ : state)
        state.SetIterationTime(recognise(engine, buffers, paced, &text));
    state.SetLabel(text.toStdString());
}

void realTimeSpeech(benchmark::State& state)
{
    finalTextAfterSpeech(state, true);
}
BENCHMARK(realTimeSpeech)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The first utterance after a start, or after the unused model was let go: the model is read as
// the key goes down, while the audio arrives in real time and waits for it. Same goal.
void firstUtteranceAfterStart(benchmark::State& state)
{
    const auto buffers = wavBuffers(QStringLiteral(TAVRIN_SOURCE_DIR "/bench/Data/timer-request.wav"));
    QString text;
    for (auto _ : state) {
        SphinxSpeechEngine engine;
        state.SetIterationTime(recognise(engine, buffers, true, &text));
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(firstUtteranceAfterStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Reading the model alone: a session with no audio ends once the model is in memory.
void modelLoad(benchmark::State& state)
{
    QString text;
    for (auto _ : state) {
        SphinxSpeechEngine engine;
        state.SetIterationTime(recognise(engine, {}, false, &text));
    }
}
BENCHMARK(modelLoad)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The worst case: the whole utterance arrives at once and is decoded after the end.
void wholeUtteranceAtOnce(benchmark::State& state)
{
    finalTextAfterSpeech(state, false);
}
BENCHMARK(wholeUtteranceAtOnce)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The conversion every microphone buffer goes through on the audio thread.
void resampleMicrophoneBuffer(benchmark::State& state)
{
    ostrel::PcmResampler resampler({48'000, 2}, 16'000);
    const ostrel::AudioBuffer buffer {{48'000, 2}, std::vector<float>(4096 * 2, 0.25f)};
    for (auto _ : state)
        benchmark::DoNotOptimize(resampler.convert(buffer));
}
BENCHMARK(resampleMicrophoneBuffer)->Unit(benchmark::kMicrosecond);

} // namespace
