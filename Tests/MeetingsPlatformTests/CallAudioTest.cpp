#include "Platform/Linux/PulseAudioInput.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/Linux/PulseSystemAudioTap.h"
#include "Platform/TrackWriter.h"

#include "CafFile.h"
#include "Support/EventLoop.h"
#include "Support/PulseServer.h"
#include "Support/QStringPrinter.h"
#include "Support/SpokenAudio.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A private sound server whose default output is "null" (what the computer plays) and whose
// default input carries the monitor of a second output, "mic", so a test speaks into each one apart.
struct CallAudioTest : ::testing::Test {
    QTemporaryDir dir;
    PulseServer server;
    std::shared_ptr<PulseConnection> sound;

    CallAudioTest()
    {
        server.pactl(
            {QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=mic")});
        server.pactl({QStringLiteral("set-default-sink"), QStringLiteral("null")});
        server.makeMicrophoneOf(QStringLiteral("mic"));
        sound = std::make_shared<PulseConnection>();
    }
};

} // namespace

TEST_F(CallAudioTest, RecordsWhatTheComputerPlaysAndNotTheMicrophone)
{
    const QString speech = synthesise(QStringLiteral("let us ship on friday"), dir.path());
    ASSERT_FALSE(speech.isEmpty());
    const QString path = dir.filePath(QStringLiteral("others.caf"));
    PulseSystemAudioTap tap(sound);
    {
        auto writer = std::make_shared<TrackWriter>(path, QDateTime::currentDateTimeUtc());
        tap.start(writer);
        ASSERT_TRUE(server.play(speech, QStringLiteral("mic")));
        const qint64 beforeCall = writer->framesWritten();
        ASSERT_TRUE(server.play(speech));
        ASSERT_TRUE(waitUntil([&] { return writer->seconds() > 1.5 + double(beforeCall) / 16'000; }));
        tap.stop();
        // Nothing reaches the writer once the tap has stopped.
        const qint64 stopped = writer->framesWritten();
        runFor(300);
        EXPECT_EQ(writer->framesWritten(), stopped);
    }
    const CafFile file(path);
    ASSERT_TRUE(file.opened);
    EXPECT_EQ(file.info.samplerate, 16'000);
    EXPECT_EQ(file.info.channels, 1);
    const double seconds = double(file.info.frames) / 16'000;
    EXPECT_GT(seconds, 2.0);
    // The microphone's sentence is not in the call track; the call's one is.
    EXPECT_LT(file.loudness(0, 1.0), 0.001);
    EXPECT_GT(file.loudness(seconds - 1.8, seconds), 0.01);
    tap.stop();
}

TEST_F(CallAudioTest, NamesTheStepThatFailedWithoutAServer)
{
    server.stop();
    ASSERT_TRUE(waitUntil([&] { return sound->state().server == PulseConnection::Server::absent; }));
    PulseSystemAudioTap tap(sound);
    auto writer
        = std::make_shared<TrackWriter>(dir.filePath(QStringLiteral("others.caf")), QDateTime::currentDateTimeUtc());
    try {
        tap.start(writer);
        FAIL() << "started without a sound server";
    } catch (const SystemAudioTap::Failure& failure) {
        EXPECT_EQ(failure.step(), QStringLiteral("device"));
        EXPECT_TRUE(failure.description().startsWith(QStringLiteral("Couldn't record the call's audio (device, ")));
    }
    EXPECT_FALSE(tap.microphoneInUseElsewhere());
    tap.stop();
    tap.stop();
}

TEST_F(CallAudioTest, TellsWhenTheMicrophoneIsRecorded)
{
    PulseSystemAudioTap tap(sound);
    EXPECT_FALSE(tap.microphoneInUseElsewhere());

    // Our own call tap records what plays, not the microphone.
    tap.start(
        std::make_shared<TrackWriter>(dir.filePath(QStringLiteral("others.caf")), QDateTime::currentDateTimeUtc()));
    ASSERT_TRUE(sound->settle(std::chrono::seconds(5)));
    runFor(300);
    EXPECT_FALSE(tap.microphoneInUseElsewhere());

    // Our own microphone stream counts: a call in front while we listen is still a call.
    {
        PulseAudioInput own(sound);
        ASSERT_TRUE(waitUntil([&] { return own.format().has_value(); }));
        ASSERT_FALSE(own.start(
                            *own.format(), [](const ostrel::AudioBuffer&) {}, [](const QString&) {})
                         .has_value());
        ASSERT_FALSE(own.awaitStarted().has_value());
        EXPECT_TRUE(waitUntil([&] { return tap.microphoneInUseElsewhere(); }));
        own.stop();
    }
    EXPECT_TRUE(waitUntil([&] { return !tap.microphoneInUseElsewhere(); }));

    QProcess recorder;
    PulseServer::startClient(recorder, QStringLiteral("parec"), {QStringLiteral("/dev/null")});
    ASSERT_TRUE(recorder.waitForStarted());
    EXPECT_TRUE(waitUntil([&] { return tap.microphoneInUseElsewhere(); }));
    // A program that records what plays is no microphone user.
    recorder.kill();
    recorder.waitForFinished();
    EXPECT_TRUE(waitUntil([&] { return !tap.microphoneInUseElsewhere(); }));
    QProcess monitor;
    PulseServer::startClient(
        monitor, QStringLiteral("parec"), {QStringLiteral("--device=null.monitor"), QStringLiteral("/dev/null")});
    ASSERT_TRUE(monitor.waitForStarted());
    runFor(300);
    EXPECT_FALSE(tap.microphoneInUseElsewhere());
    monitor.kill();
    monitor.waitForFinished();
    tap.stop();
}
