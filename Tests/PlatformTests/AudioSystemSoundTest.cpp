#include "Platform/Linux/AudioSystemSound.h"
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A private PulseAudio server with one null sink; while it lives, PULSE_SERVER names it.
class PrivateSoundServer {
public:
    PrivateSoundServer()
        : m_server({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                    "-L", "module-native-protocol-unix socket=" + socket().toStdString() + " auth-anonymous=1",
                    "-L", "module-null-sink"},
                   {"HOME=" + m_dir.path().toStdString(), "XDG_RUNTIME_DIR=" + m_dir.path().toStdString()})
    {
        qputenv("PULSE_SERVER", ("unix:" + socket()).toUtf8());
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(socket()); }, 10000));
    }
    ~PrivateSoundServer() { qunsetenv("PULSE_SERVER"); }

    // The streams playing now, one line each.
    QStringList playing() const
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        pactl.waitForFinished();
        return QString::fromUtf8(pactl.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QString socket() const { return m_dir.filePath("native"); }

    QTemporaryDir m_dir;
    testsupport::ChildProcess m_server;
};

TEST(AudioSystemSoundTest, GlassPlaysOnTheDefaultOutputAndItsStreamEnds)
{
    PrivateSoundServer server;
    AudioSystemSound sound;
    ASSERT_TRUE(sound.play("Glass"));
    EXPECT_TRUE(waitUntil([&] { return server.playing().size() == 1; }));
    // The sound lasts a second; then its stream is closed rather than left open.
    EXPECT_TRUE(waitUntil([&] { return server.playing().isEmpty(); }, 10000));
}

} // namespace
