#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/Testing/FakeAudioEncoder.h"
#include "Platform/Testing/FakeMicrophone.h"
#include "Platform/Testing/FakeSpeechEngine.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

ostrel::AudioBuffer buffer(float value, int frames = 4096)
{
    return ostrel::AudioBuffer {{48'000, 1}, std::vector<float>(std::size_t(frames), value)};
}

struct CaptureFixture : ::testing::Test {
    FakeMicrophone microphone;
    AudioCapture capture {microphone.makeInput()};
    FakeAudioInput& input = *microphone.lastInput;
    std::vector<float> levels;

    CaptureFixture()
    {
        capture.onLevel = [this](float level) { levels.push_back(level); };
    }
};

} // namespace

TEST_F(CaptureFixture, StartsOnceAndReportsWhyItCannotStart)
{
    capture.ensureRunning();
    capture.ensureRunning();
    EXPECT_TRUE(capture.isRunning());
    EXPECT_EQ(input.starts, 1);

    FakeMicrophone other;
    AudioCapture missing(other.makeInput());
    other.lastInput->currentFormat = std::nullopt;
    try {
        missing.ensureRunning();
        FAIL() << "started without a microphone";
    } catch (const AudioCapture::Failure& failure) {
        EXPECT_EQ(failure.kind(), AudioCapture::Failure::Kind::noInput);
        EXPECT_EQ(failure.description(), QStringLiteral("No microphone was found."));
    }
    other.lastInput->currentFormat = ostrel::AudioFormat {44'100, 2};
    other.lastInput->startError = QStringLiteral("Connection refused");
    try {
        missing.ensureRunning();
        FAIL() << "started against a refusal";
    } catch (const AudioCapture::Failure& failure) {
        EXPECT_EQ(failure.kind(), AudioCapture::Failure::Kind::audio);
        EXPECT_EQ(failure.description(), QStringLiteral("Couldn't start the microphone: Connection refused"));
    }
    EXPECT_FALSE(missing.isRunning());
}

TEST_F(CaptureFixture, RunsWhileAnythingIsAttachedAndThenReportsSilence)
{
    FakeSpeechEngine engine;
    QTemporaryDir dir;
    FakeAudioEncoder encoder;

    capture.stopIfIdle();
    EXPECT_TRUE(levels.empty()) << "a stopped capture reports nothing";

    capture.fanout().setSink(QStringLiteral("meeting"), [](const ostrel::AudioBuffer&) {});
    capture.fanout().setRequest(engine.recognize({}, [](const SpeechEngine::Result&) {}));
    {
        const std::lock_guard guard(capture.fanout().lock);
        capture.fanout().file = encoder.create(dir.filePath(QStringLiteral("a.raw")), {48'000, 1}, 0);
    }
    capture.ensureRunning();

    capture.fanout().removeSink(QStringLiteral("meeting"));
    capture.stopIfIdle();
    EXPECT_TRUE(capture.isRunning()) << "request and file still attached";
    capture.fanout().setRequest(nullptr);
    capture.stopIfIdle();
    EXPECT_TRUE(capture.isRunning()) << "file still attached";
    {
        const std::lock_guard guard(capture.fanout().lock);
        capture.fanout().file.reset();
    }
    capture.stopIfIdle();
    EXPECT_FALSE(capture.isRunning());
    EXPECT_FALSE(input.isStarted());
    EXPECT_EQ(levels, std::vector<float> {0});
}

TEST_F(CaptureFixture, HandsEveryBufferOnAndReportsItsLevelOnTheMainThread)
{
    FakeSpeechEngine engine;
    qint64 sinkFrames = 0;
    capture.fanout().setSink(
        QStringLiteral("recorder"), [&](const ostrel::AudioBuffer& b) { sinkFrames += qint64(b.frames()); });
    capture.fanout().setRequest(engine.recognize({}, [](const SpeechEngine::Result&) {}));
    capture.ensureRunning();

    input.push(buffer(1.0f / 12));
    input.push(buffer(0));
    EXPECT_EQ(sinkFrames, 8192);
    EXPECT_EQ(engine.sessions.back()->framesAppended, 8192);
    EXPECT_TRUE(levels.empty()) << "levels wait for the main thread";
    ASSERT_TRUE(waitUntil([&] { return levels.size() == 2; }));
    EXPECT_NEAR(levels[0], 1, 1e-5);
    EXPECT_FLOAT_EQ(levels[1], 0);
}

TEST_F(CaptureFixture, EndsTheAudioOfTheRequestItReplaces)
{
    FakeSpeechEngine engine;
    capture.fanout().setRequest(engine.recognize({}, [](const SpeechEngine::Result&) {}));
    capture.fanout().setRequest(engine.recognize({}, [](const SpeechEngine::Result&) {}));
    EXPECT_TRUE(engine.sessions[0]->ended);
    EXPECT_FALSE(engine.sessions[1]->ended);
    capture.fanout().setRequest(nullptr);
    EXPECT_TRUE(engine.sessions[1]->ended);
}

TEST_F(CaptureFixture, KeepsTheLastWriteErrorAndCountsOnlyWrittenFrames)
{
    QTemporaryDir dir;
    FakeAudioEncoder encoder;
    {
        const std::lock_guard guard(capture.fanout().lock);
        capture.fanout().file = encoder.create(dir.filePath(QStringLiteral("a.raw")), {48'000, 1}, 0);
    }
    capture.ensureRunning();
    input.push(buffer(0.1f, 100));
    *encoder.failWrites = true;
    input.push(buffer(0.1f, 100));
    *encoder.failWrites = false;
    input.push(buffer(0.1f, 100));
    const std::lock_guard guard(capture.fanout().lock);
    EXPECT_EQ(capture.fanout().framesWritten, 200);
    EXPECT_EQ(capture.fanout().writeError, QStringLiteral("The disk is full."));
}
