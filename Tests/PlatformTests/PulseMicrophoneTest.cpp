// The microphone on a real PulseAudio server: what counts as one, and how a start behaves when the
// server does not answer, or goes away.
#include "Support/EventLoop.h"
#include "Support/PulseServer.h"
#include "Support/QStringPrinter.h"

#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/Linux/PulseAudioInput.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/Linux/PulseMicrophone.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Microphone {
    std::shared_ptr<PulseConnection> connection = std::make_shared<PulseConnection>();
    PulseMicrophone microphone {connection};

    bool answered() const { return connection->state().server != PulseConnection::Server::connecting; }
};

// A capture that keeps its consumer attached and notes what it reports.
struct Listening {
    explicit Listening(Microphone& microphone)
        : capture(microphone.microphone.makeInput())
    {
        capture.onLevel = [this](float level) { levels.push_back(level); };
        capture.onFailure = [this](const AudioCapture::Failure& failure) { failures << failure.description(); };
        capture.fanout().setSink(QStringLiteral("meeting"), [](const ostrel::AudioBuffer&) {});
    }

    AudioCapture capture;
    std::vector<float> levels;
    QStringList failures;
};

// With no capture device the server makes the output's monitor its default input: recording it
// would hear the speakers, so there is no microphone until a real source is the default again.
TEST(PulseMicrophoneTest, AnOutputsMonitorIsNeverTheMicrophone)
{
    PulseServer server;
    Microphone microphone;
    ASSERT_TRUE(waitUntil([&] { return microphone.answered(); }));
    Listening listening(microphone);
    EXPECT_TRUE(microphone.microphone.requestAccess());

    server.pactl({QStringLiteral("unload-module"), QStringLiteral("module-remap-source")});
    server.pactl({QStringLiteral("set-default-source"), QStringLiteral("null.monitor")});
    ASSERT_TRUE(waitUntil([&] { return !microphone.microphone.requestAccess(); }));
    try {
        listening.capture.ensureRunning();
        FAIL() << "recorded the speakers as the microphone";
    } catch (const AudioCapture::Failure& failure) {
        EXPECT_EQ(failure.kind(), AudioCapture::Failure::Kind::noInput);
        EXPECT_EQ(failure.description(), QStringLiteral("No microphone was found."));
    }

    server.makeMicrophoneOf(QStringLiteral("null"));
    ASSERT_TRUE(waitUntil([&] { return microphone.microphone.requestAccess(); }));
    listening.capture.ensureRunning();
    EXPECT_TRUE(waitUntil([&] { return listening.levels.size() >= 2; }));
}

TEST(PulseMicrophoneTest, AServerThatHasNotAnsweredIsNamedAsTheReason)
{
    PulseServer server;
    server.suspend();
    Microphone microphone;
    // Not known to be missing: the start tells why it cannot listen.
    EXPECT_TRUE(microphone.microphone.requestAccess());
    Listening listening(microphone);
    try {
        listening.capture.ensureRunning();
        FAIL() << "started on a server that never answered";
    } catch (const AudioCapture::Failure& failure) {
        EXPECT_EQ(
            failure.description(), QStringLiteral("Couldn't start the microphone: The sound server isn't answering."));
    }
    server.resume();
    ASSERT_TRUE(waitUntil([&] { return microphone.answered(); }));
    listening.capture.ensureRunning();
    EXPECT_TRUE(waitUntil([&] { return listening.levels.size() >= 2; }));
}

// A start returns at once; when the server then fails to take the stream, or loses it, the capture
// stops and its owner hears why on the main thread.
TEST(PulseMicrophoneTest, AStreamTheServerDoesNotTakeOrLosesIsReported)
{
    struct Case {
        const char* why;
        bool hangs;
        QString reason;
    };
    const Case cases[] = {
        {"the server hangs", true, QStringLiteral("Couldn't start the microphone: The sound server didn't answer.")},
        {"the server goes away", false, QStringLiteral("Couldn't start the microphone: Connection terminated")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PulseServer server;
        Microphone microphone;
        ASSERT_TRUE(waitUntil([&] { return microphone.answered(); }));
        Listening listening(microphone);
        if (c.hangs)
            server.suspend();
        listening.capture.ensureRunning();
        EXPECT_TRUE(listening.capture.isRunning());
        if (!c.hangs) {
            ASSERT_TRUE(waitUntil([&] { return !listening.levels.empty(); }));
            server.stop();
        }
        ASSERT_TRUE(waitUntil([&] { return !listening.failures.isEmpty(); }));
        EXPECT_EQ(listening.failures, QStringList {c.reason});
        EXPECT_FALSE(listening.capture.isRunning());
        EXPECT_EQ(listening.levels.back(), 0);
        server.resume();
    }
}

} // namespace
