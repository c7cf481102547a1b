// The default output's volume against a real PulseAudio server, on one shared connection: reads
// answer from what the server last said and follow its changes, writes never wait for it.
#include "Support/EventLoop.h"
#include "Support/PulseServer.h"

#include "Platform/Linux/PulseConnection.h"
#include "Platform/Linux/PulseOutputVolume.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class PulseOutputVolumeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(connection->settle(5s)); }

    // What pactl reads of the default output, once it shows `expected`.
    bool serverShows(const QString& what, const char* expected) const
    {
        return waitUntil([&] { return server.pactl({what, QStringLiteral("@DEFAULT_SINK@")}).contains(expected); });
    }

    PulseServer server;
    std::shared_ptr<platform::PulseConnection> connection = std::make_shared<platform::PulseConnection>();
    platform::PulseOutputVolume volume {connection};
};

TEST_F(PulseOutputVolumeTest, WritesAreClampedShownAtOnceAndSeenByOtherClients)
{
    struct Case {
        float written;
        float read;
        const char* pactlShows;
    };
    const Case cases[] = {{0.25f, 0.25f, "25%"}, {1.7f, 1.0f, "100%"}, {-0.5f, 0.0f, "0%"}, {0.5f, 0.5f, "50%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        ASSERT_TRUE(volume.setVolume(c.written));
        ASSERT_TRUE(volume.volume().has_value());
        EXPECT_NEAR(*volume.volume(), c.read, 0.001);
        EXPECT_TRUE(serverShows(QStringLiteral("get-sink-volume"), c.pactlShows));
    }
}

TEST_F(PulseOutputVolumeTest, KeepsTheBalanceBetweenChannels)
{
    server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("40%"),
        QStringLiteral("20%")});
    ASSERT_TRUE(waitUntil([&] { return volume.volume() && std::abs(*volume.volume() - 0.4f) < 0.001f; }));
    ASSERT_TRUE(volume.setVolume(0.8f));
    EXPECT_TRUE(waitUntil([&] {
        const QByteArray shown = server.pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
        return shown.contains("80%") && shown.contains("40%");
    }));
}

TEST_F(PulseOutputVolumeTest, MuteIsReadAndWritten)
{
    EXPECT_FALSE(volume.isMuted());
    ASSERT_TRUE(volume.setMuted(true));
    EXPECT_TRUE(volume.isMuted());
    EXPECT_TRUE(serverShows(QStringLiteral("get-sink-mute"), "yes"));
    server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")});
    EXPECT_TRUE(waitUntil([&] { return !volume.isMuted(); }));
}

// Many quick presses: every one is shown at once, and the server ends at the last.
TEST_F(PulseOutputVolumeTest, QuickChangesEndAtTheLastOne)
{
    for (int step = 1; step <= 20; ++step) {
        ASSERT_TRUE(volume.setVolume(float(step) / 40));
        EXPECT_NEAR(*volume.volume(), float(step) / 40, 0.001);
    }
    EXPECT_TRUE(serverShows(QStringLiteral("get-sink-volume"), "50%"));
    runFor(200);
    EXPECT_NEAR(*volume.volume(), 0.5, 0.001);
}

TEST_F(PulseOutputVolumeTest, AHungServerNeverHoldsUpACall)
{
    server.suspend();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(volume.setVolume(0.7f));
    EXPECT_TRUE(volume.setMuted(true));
    EXPECT_NEAR(*volume.volume(), 0.7, 0.001);
    EXPECT_TRUE(volume.isMuted());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    // Once it answers again, it carries out what was asked meanwhile.
    server.resume();
    EXPECT_TRUE(serverShows(QStringLiteral("get-sink-volume"), "70%"));
    EXPECT_TRUE(serverShows(QStringLiteral("get-sink-mute"), "yes"));
}

TEST_F(PulseOutputVolumeTest, AGoneServerIsAbsentAndARestartedOneIsFoundAgain)
{
    ASSERT_TRUE(volume.volume().has_value());
    server.stop();
    ASSERT_TRUE(waitUntil([&] { return !volume.volume().has_value(); }));
    EXPECT_FALSE(volume.isMuted());
    EXPECT_FALSE(volume.setVolume(0.5f));
    EXPECT_FALSE(volume.setMuted(true));

    server.start();
    ASSERT_TRUE(waitUntil([&] { return volume.volume().has_value(); }));
    ASSERT_TRUE(volume.setVolume(0.3f));
    EXPECT_NEAR(*volume.volume(), 0.3, 0.001);
    EXPECT_TRUE(serverShows(QStringLiteral("get-sink-volume"), "30%"));
}

TEST(PulseOutputVolume, WithoutAServerTheVolumeIsAbsent)
{
    QTemporaryDir dir;
    qputenv("PULSE_SERVER", QByteArray("unix:") + dir.filePath(QStringLiteral("none")).toUtf8());
    auto connection = std::make_shared<platform::PulseConnection>();
    EXPECT_FALSE(connection->settle(5s));
    platform::PulseOutputVolume volume {connection};
    EXPECT_FALSE(volume.volume().has_value());
    EXPECT_FALSE(volume.setVolume(0.5f));
    qunsetenv("PULSE_SERVER");
}

} // namespace
