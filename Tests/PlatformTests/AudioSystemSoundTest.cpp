#include "Platform/Linux/AudioSystemSound.h"
#include "Support/PulseServer.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The streams playing now on the server, one line each.
QStringList playing(const PulseServer& server)
{
    return QString::fromUtf8(
        server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}))
        .split('\n', Qt::SkipEmptyParts);
}

TEST(AudioSystemSoundTest, GlassPlaysOnTheDefaultOutputAndItsStreamEnds)
{
    PulseServer server;
    AudioSystemSound sound;
    // The shared connection reaches a server that has just started a moment later; until then a
    // sound is not played, and says so.
    ASSERT_TRUE(waitUntil([&] { return sound.play("Glass"); }));
    EXPECT_TRUE(waitUntil([&] { return playing(server).size() == 1; }));
    // The sound lasts a second; then its stream is closed rather than left open.
    EXPECT_TRUE(waitUntil([&] { return playing(server).isEmpty(); }, 10000));
}

} // namespace
