#include "Platform/AudioCapture.h"
#include "Platform/Testing/FakeAudioEncoder.h"
#include "Platform/Testing/FakeMicrophone.h"
#include "Platform/VoiceRecorder.h"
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
};

} // namespace

TEST_F(RecorderFixture, RecordsIntoTheFirstFileAndMeasuresItInInputFrames)
{
    EXPECT_FALSE(recorder.stop());
    recorder.start(path("one.m4a"));
    recorder.start(path("two.m4a"));
    EXPECT_EQ(encoder.lastBitRate, 160'000);
    speak(24'000);
    speak(24'000);
    const auto recording = recorder.stop();
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->url, path("one.m4a"));
    EXPECT_DOUBLE_EQ(recording->seconds, 1.0);
    EXPECT_TRUE(QFileInfo::exists(path("one.m4a")));
    EXPECT_FALSE(QFileInfo::exists(path("two.m4a")));
    EXPECT_FALSE(capture.isRunning());
}

TEST_F(RecorderFixture, DeletesEmptyAndDamagedRecordings)
{
    recorder.start(path("empty.m4a"));
    EXPECT_FALSE(recorder.stop());
    EXPECT_FALSE(QFileInfo::exists(path("empty.m4a")));

    recorder.start(path("damaged.m4a"));
    speak(4096);
    *encoder.failWrites = true;
    speak(4096);
    EXPECT_FALSE(recorder.stop());
    EXPECT_FALSE(QFileInfo::exists(path("damaged.m4a")));

    // Every buffer went in, but the file could not be closed: it would not play.
    *encoder.failWrites = false;
    encoder.failFinish = true;
    recorder.start(path("unfinished.m4a"));
    speak(4096);
    EXPECT_FALSE(recorder.stop());
    EXPECT_FALSE(QFileInfo::exists(path("unfinished.m4a")));
}

TEST_F(RecorderFixture, ReportsAFileThatCannotBeCreatedAndLetsTheMicrophoneGo)
{
    input.currentFormat = ostrel::AudioFormat {44'100, 2};
    encoder.failCreate = true;
    try {
        recorder.start(path("x.m4a"));
        FAIL() << "started without a file";
    } catch (const AudioCapture::Failure& failure) {
        EXPECT_EQ(failure.description(), QStringLiteral("Couldn't start the microphone: The file can't be created."));
    }
    EXPECT_FALSE(recorder.url());
    EXPECT_FALSE(capture.isRunning());
    encoder.failCreate = false;
    recorder.start(path("stereo.m4a"));
    EXPECT_EQ(encoder.lastBitRate, 256'000);
}
