// Short sounds played on a real PulseAudio server without waiting for it.
#include "Support/EventLoop.h"
#include "Support/PulseServer.h"

#include "Platform/Linux/PcmPlayback.h"
#include "Platform/Linux/PulseConnection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdint>

namespace {

using namespace std::chrono_literals;

// A third of a second of a 440 Hz tone at 16 kHz.
QByteArray tone()
{
    QByteArray pcm;
    for (int i = 0; i < 16'000 / 3; ++i) {
        const auto sample = std::int16_t(8000 * std::sin(2 * M_PI * 440 * i / 16'000.0));
        pcm.append(reinterpret_cast<const char*>(&sample), sizeof sample);
    }
    return pcm;
}

bool playing(const PulseServer& server)
{
    return server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).contains("\"Sound\"");
}

// The sound plays out and its stream is let go of; while the server hangs, playing returns at once
// and the sound comes once the server answers again.
TEST(PcmPlaybackTest, ASoundPlaysOutEvenAfterTheServerHung)
{
    for (const bool hangs : {false, true}) {
        SCOPED_TRACE(hangs ? "hung" : "answering");
        PulseServer server;
        platform::PulseConnection connection;
        ASSERT_TRUE(connection.settle(5s));
        if (hangs)
            server.suspend();
        EXPECT_TRUE(platform::playPcmOn(connection, tone(), 16'000));
        server.resume();
        EXPECT_TRUE(waitUntil([&] { return playing(server); }));
        EXPECT_TRUE(waitUntil([&] { return !playing(server); }));
    }
}

TEST(PcmPlaybackTest, NothingPlaysWithoutAServerOrASound)
{
    {
        PulseServer server;
        platform::PulseConnection connection;
        ASSERT_TRUE(connection.settle(5s));
        EXPECT_FALSE(platform::playPcmOn(connection, QByteArray(), 16'000));
    }
    QTemporaryDir dir;
    qputenv("PULSE_SERVER", QByteArray("unix:") + dir.filePath(QStringLiteral("none")).toUtf8());
    platform::PulseConnection connection;
    EXPECT_FALSE(connection.settle(5s));
    EXPECT_FALSE(platform::playPcmOn(connection, tone(), 16'000));
    qunsetenv("PULSE_SERVER");
}

} // namespace
