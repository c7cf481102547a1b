// Each owner of a microphone capture on a private sound server whose microphone goes away in the
// middle of a run: the run ends, what was recorded is kept, and the user is told why.
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/Linux/PulseMicrophone.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/VoiceRecognizer.h"

#include "Support/EventLoop.h"
#include "Support/ModelStack.h"
#include "Support/PulseServer.h"
#include "Support/QStringPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

const QString lostPrefix = QStringLiteral("Couldn't start the microphone: ");

class MicrophoneLostTest : public testing::Test {
protected:
    static platform::PlatformServices::Parts soundParts()
    {
        platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
        const auto sound = std::make_shared<platform::PulseConnection>();
        sound->settle(std::chrono::seconds(5));
        parts.microphone = std::make_unique<platform::PulseMicrophone>(sound);
        return parts;
    }

    // True once the server records from its microphone for us.
    bool streaming() const
    {
        return waitUntil([&] {
            return !server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")})
                        .isEmpty();
        });
    }
    // The microphone goes away under the running stream, as an unplugged headset's does, and with
    // it every other source the server could move the stream to.
    void unplug() const { server.pactl({QStringLiteral("unload-module"), QStringLiteral("module-null-sink")}); }

    PulseServer server;
    // After the server, which its sound connection settles on; the recordings are timed by the real clock.
    testsupport::ModelStack<SystemClock> stack {soundParts()};
};

TEST_F(MicrophoneLostTest, TheRecogniserEndsTheUtteranceWithTheReason)
{
    platform::VoiceRecognizer recognizer(stack.services.microphone(), stack.services.speechEngine());
    QStringList failures;
    recognizer.onFailure = [&](const QString& why) { failures << why; };
    recognizer.start();
    ASSERT_TRUE(streaming());

    unplug();
    ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith(lostPrefix)) << failures.first().toStdString();
    EXPECT_FALSE(recognizer.isListening());
    // A release after it hands on at once, with the reason nothing could be heard.
    EXPECT_EQ(recognizer.failure(), failures.first());
    bool finished = false;
    recognizer.finish([&](const QString&) { finished = true; });
    EXPECT_TRUE(finished);
}

TEST_F(MicrophoneLostTest, TheTeleprompterKeepsTheRecordingAndScrollsByTime)
{
    ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc(), 1000);
    ManualDelayedSteps delays;
    PrompterSession session(
        Script(QStringLiteral("S1"), QStringLiteral("Show"), QStringLiteral("Hello everyone."), clock.now()),
        stack.services, clock, delays);
    QTemporaryDir dir;
    session.makeRecordingURL = [&] { return dir.filePath(QStringLiteral("take.m4a")); };
    QStringList recordings;
    session.onRecordingFinished = [&](const QString& url, double) { recordings << url; };
    session.setFollowVoice(true);
    session.play();
    session.toggleRecording();
    ASSERT_TRUE(session.followVoice.untracked());
    ASSERT_TRUE(session.recordingStartedAt.untracked());
    ASSERT_TRUE(streaming());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(dir.filePath(QStringLiteral("take.m4a"))).size() > 0; }));

    unplug();
    ASSERT_TRUE(waitUntil([&] { return session.message.untracked().has_value(); }));
    EXPECT_TRUE(session.message.untracked()->startsWith(lostPrefix)) << session.message.untracked()->toStdString();
    EXPECT_EQ(session.recordingStartedAt.untracked(), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !recordings.isEmpty(); }));
    EXPECT_EQ(recordings, QStringList {dir.filePath(QStringLiteral("take.m4a"))});
    EXPECT_FALSE(session.followVoice.untracked());
    EXPECT_TRUE(session.playing.untracked());
    EXPECT_TRUE(session.playStartedAt.untracked());
}

TEST_F(MicrophoneLostTest, MeetingNotesStopAndAreMadeFromWhatWasRecorded)
{
    auto& transcriber = static_cast<platform::FakeTrackTranscriber&>(stack.services.trackTranscriber());
    // The notes stay in the making while the test looks.
    transcriber.endless << QStringLiteral("you.caf");
    AppModel& model = stack.buildModel();
    MeetingRecorder recorder(model, stack.services);
    recorder.start(std::nullopt);
    ASSERT_EQ(recorder.state().kind, MeetingRecorder::State::Kind::recording);
    ASSERT_TRUE(streaming());
    runFor(300);

    unplug();
    ASSERT_TRUE(waitUntil([&] { return recorder.state().kind != MeetingRecorder::State::Kind::recording; }, 10'000));
    EXPECT_EQ(recorder.state().kind, MeetingRecorder::State::Kind::processing);
    const std::optional<Peek>& peek = model.peek.untracked();
    ASSERT_TRUE(peek);
    const auto* message = std::get_if<Peek::Message>(&peek->kind);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text.startsWith(QStringLiteral("Meeting notes stopped: ") + lostPrefix))
        << message->text.toStdString();
    EXPECT_EQ(message->symbol, Peek::Message::warningSymbol);
    EXPECT_EQ(model.meetingStartedAt.untracked(), std::nullopt);
    const QStringList folders = QDir(MeetingRecorder::recordingsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QFileInfo mine(
        QDir(MeetingRecorder::recordingsFolder()).filePath(folders.first() + QStringLiteral("/you.caf")));
    EXPECT_GT(mine.size(), 0);
}

} // namespace
