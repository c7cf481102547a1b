#include "Platform/AudioCapture.h"
#include "Platform/Testing/FakeAudioEncoder.h"
#include "Platform/Testing/FakeMicrophone.h"
#include "Platform/VoiceRecorder.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct RecorderFixture : ::testing::Test {
    QTemporaryDir dir;
    FakeMicrophone microphone;
    FakeAudioEncoder encoder;
    AudioCapture capture {microphone.makeInput()};
    VoiceRecorder recorder {capture, encoder};
    FakeAudioInput& input = *microphone.lastInput;

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void speak(int frames)
    {
        input.push(ostrel::AudioBuffer {*input.currentFormat, std::vector<float>(std::size_t(frames), 0.1f)});
    }
    // Stops the recorder and waits for the recording it hands on.
    std::optional<VoiceRecorder::Recording> stopped()
    {
        std::optional<std::optional<VoiceRecorder::Recording>> handed;
        recorder.stop([&](const std::optional<VoiceRecorder::Recording>& recording) { handed = recording; });
        EXPECT_TRUE(waitUntil([&] { return handed.has_value(); })) << "the recording was never handed on";
        return handed.value_or(std::nullopt);
    }
};

} // namespace

TEST_F(RecorderFixture, RecordsIntoTheFirstFileAndMeasuresItInInputFrames)
{
    bool handed = false;
    recorder.stop([&](const auto&) { handed = true; });
    runFor(50);
    EXPECT_FALSE(handed) << "nothing recorded, nothing to hand on";
    recorder.start(path("one.m4a"));
    recorder.start(path("two.m4a"));
    speak(24'000);
    speak(24'000);
    const auto recording = stopped();
    EXPECT_EQ(encoder.lastBitRate, 160'000);
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->url, path("one.m4a"));
    EXPECT_DOUBLE_EQ(recording->seconds, 1.0);
    EXPECT_TRUE(QFileInfo::exists(path("one.m4a")));
    EXPECT_FALSE(QFileInfo::exists(path("two.m4a")));
    EXPECT_FALSE(capture.isRunning());
}

TEST_F(RecorderFixture, FinishesTheFileOffTheMainThreadAndHandsItOnOnlyOnceItIsComplete)
{
    recorder.start(path("take.m4a"));
    speak(48'000);
    bool finishedFirst = false;
    std::optional<VoiceRecorder::Recording> handed;
    recorder.stop([&](const std::optional<VoiceRecorder::Recording>& recording) {
        finishedFirst = encoder.finishedOn->load() != nullptr;
        handed = recording;
    });
    EXPECT_FALSE(capture.isRunning()) << "the microphone goes at once";
    ASSERT_TRUE(waitUntil([&] { return handed.has_value(); }));
    EXPECT_TRUE(finishedFirst);
    EXPECT_NE(encoder.finishedOn->load(), QThread::currentThread());
    EXPECT_EQ(QFileInfo(path("take.m4a")).size(), qint64(48'000 * sizeof(float)));

    // A recorder that goes before its file is finished still leaves the file complete.
    encoder.finishedOn->store(nullptr);
    {
        VoiceRecorder gone(capture, encoder);
        gone.start(path("last.m4a"));
        speak(4096);
    }
    ASSERT_TRUE(waitUntil([&] { return encoder.finishedOn->load() != nullptr; }));
    EXPECT_EQ(QFileInfo(path("last.m4a")).size(), qint64(4096 * sizeof(float)));
}

TEST_F(RecorderFixture, DeletesEmptyAndDamagedRecordings)
{
    recorder.start(path("empty.m4a"));
    EXPECT_FALSE(stopped());
    EXPECT_FALSE(QFileInfo::exists(path("empty.m4a")));

    recorder.start(path("damaged.m4a"));
    speak(4096);
    *encoder.failWrites = true;
    speak(4096);
    EXPECT_FALSE(stopped());
    EXPECT_FALSE(QFileInfo::exists(path("damaged.m4a")));

    // Every buffer went in, but the file could not be closed: it would not play.
    *encoder.failWrites = false;
    encoder.failFinish = true;
    recorder.start(path("unfinished.m4a"));
    speak(4096);
    EXPECT_FALSE(stopped());
    EXPECT_FALSE(QFileInfo::exists(path("unfinished.m4a")));
}

TEST_F(RecorderFixture, ReportsAFileThatCannotBeCreatedAndLetsTheMicrophoneGo)
{
    input.currentFormat = ostrel::AudioFormat {44'100, 2};
    encoder.failCreate = true;
    std::optional<QString> failure;
    recorder.start(path("x.m4a"), [&](const QString& description) { failure = description; });
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, QStringLiteral("Couldn't start the microphone: The file can't be created."));
    EXPECT_FALSE(recorder.url());
    EXPECT_FALSE(capture.isRunning());
    encoder.failCreate = false;
    recorder.start(path("stereo.m4a"));
    stopped();
    EXPECT_EQ(encoder.lastBitRate, 256'000);
}

// The file is created on a worker; the audio that comes meanwhile waits for it and goes in first.
TEST_F(RecorderFixture, CreatesTheFileOffTheMainThreadAndLosesNoAudioMeanwhile)
{
    encoder.holdCreate->lock();
    recorder.start(path("held.m4a"));
    speak(12'000);
    speak(12'000);
    EXPECT_FALSE(QFileInfo::exists(path("held.m4a"))) << "created on the main thread";
    encoder.holdCreate->unlock();
    speak(24'000);
    const auto recording = stopped();
    ASSERT_TRUE(recording);
    EXPECT_DOUBLE_EQ(recording->seconds, 1.0);
    EXPECT_NE(encoder.createdOn->load(), QThread::currentThread());
    EXPECT_EQ(QFileInfo(path("held.m4a")).size(), qint64(48'000 * sizeof(float)));
}
