// The default output's volume against a real PulseAudio server.
#include "Support/PulseServer.h"

#include "Platform/Linux/PulseOutputVolume.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class PulseOutputVolumeTest : public testing::Test {
protected:
    PulseServer server;
    platform::PulseOutputVolume volume;
};

TEST_F(PulseOutputVolumeTest, WritesAreClampedAndSeenByOtherClients)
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
        EXPECT_TRUE(
            server.pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")}).contains(c.pactlShows));
    }
}

TEST_F(PulseOutputVolumeTest, KeepsTheBalanceBetweenChannels)
{
    server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("40%"),
        QStringLiteral("20%")});
    EXPECT_NEAR(*volume.volume(), 0.4, 0.001);
    ASSERT_TRUE(volume.setVolume(0.8f));
    const QByteArray shown = server.pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
    EXPECT_TRUE(shown.contains("80%") && shown.contains("40%")) << shown.constData();
}

TEST_F(PulseOutputVolumeTest, MuteIsReadAndWritten)
{
    EXPECT_FALSE(volume.isMuted());
    ASSERT_TRUE(volume.setMuted(true));
    EXPECT_TRUE(volume.isMuted());
    EXPECT_TRUE(server.pactl({QStringLiteral("get-sink-mute"), QStringLiteral("@DEFAULT_SINK@")}).contains("yes"));
    server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")});
    EXPECT_FALSE(volume.isMuted());
}

TEST_F(PulseOutputVolumeTest, AGoneServerIsAbsentAndARestartedOneIsFoundAgain)
{
    ASSERT_TRUE(volume.volume().has_value());
    server.stop();
    EXPECT_FALSE(volume.volume().has_value());
    EXPECT_FALSE(volume.isMuted());
    EXPECT_FALSE(volume.setVolume(0.5f));
    EXPECT_FALSE(volume.setMuted(true));

    server.start();
    ASSERT_TRUE(volume.setVolume(0.3f));
    EXPECT_NEAR(*volume.volume(), 0.3, 0.001);
}

TEST(PulseOutputVolume, WithoutAServerTheVolumeIsAbsent)
{
    QTemporaryDir dir;
    qputenv("PULSE_SERVER", QByteArray("unix:") + dir.filePath(QStringLiteral("none")).toUtf8());
    platform::PulseOutputVolume volume;
    EXPECT_FALSE(volume.volume().has_value());
    EXPECT_FALSE(volume.setVolume(0.5f));
    qunsetenv("PULSE_SERVER");
}

} // namespace
