// The real microphone path: a private PulseAudio server whose default input carries its null
// output's monitor, speech played into it with paplay, heard by PocketSphinx and recorded by FFmpeg.
#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/RecognitionRequest.h"
#include "Platform/AudioFileWriter.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/Linux/PulseAudioInput.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/Linux/PulseMicrophone.h"
#include "Platform/Linux/SphinxSpeechEngine.h"
#include "Platform/SpeechListener.h"
#include "Platform/VoiceRecognizer.h"
#include "Platform/VoiceRecorder.h"
#include "Support/SpokenAudio.h"
#include "Support/EventLoop.h"
#include "Support/PulseServer.h"
#include "Support/QStringPrinter.h"

#include <QProcess>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct LiveFixture : ::testing::Test {
    QTemporaryDir dir;
    PulseServer server;
    std::shared_ptr<PulseConnection> sound = settled();
    PulseMicrophone microphone {sound};

    static std::shared_ptr<PulseConnection> settled()
    {
        auto connection = std::make_shared<PulseConnection>();
        connection->settle(std::chrono::seconds(5));
        return connection;
    }

    // Plays while the event loop keeps turning, so results reach the main thread as they come. The
    // whole clip goes to the sound server at once: a player starved on a loaded machine would put
    // gaps into the words.
    void say(const QString& file)
    {
        QProcess player;
        PulseServer::startClient(player, QStringLiteral("paplay"), {QStringLiteral("--latency-msec=10000"), file});
        ASSERT_TRUE(player.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return player.state() == QProcess::NotRunning; }, 30000));
        ASSERT_EQ(player.exitCode(), 0);
    }

    // Waits until the engine's model is loaded: an empty session ends only once it is. The model
    // loads as the first key goes down and the words said meanwhile wait for it, but on a loaded
    // machine the loading may outlast the recogniser's grace after the key goes up.
    static bool loaded(SpeechEngine& engine)
    {
        auto ended = std::make_shared<std::atomic_bool>(false);
        auto session = engine.recognize({}, [ended](const SpeechEngine::Result& result) {
            if (result.isFinal)
                *ended = true;
        });
        session->endAudio();
        return waitUntil([&] { return ended->load(); }, 60000);
    }

    double probedSeconds(const QString& file)
    {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                QStringLiteral("format=duration:stream=codec_name"), QStringLiteral("-of"),
                QStringLiteral("default=noprint_wrappers=1"), file});
        probe.waitForFinished(10000);
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral("codec_name=aac"))) << out.toStdString();
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("duration=")))
                return line.mid(9).toDouble();
        }
        return -1;
    }
};

} // namespace

TEST_F(LiveFixture, TheMicrophoneIsTheDefaultSourceInItsOwnFormat)
{
    EXPECT_TRUE(microphone.requestAccess());
    PulseAudioInput input(sound);
    const auto format = input.format();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->sampleRate, 44'100);
    EXPECT_EQ(format->channels, 2);

    AudioCapture capture(microphone.makeInput());
    std::vector<float> levels;
    capture.onLevel = [&](float level) { levels.push_back(level); };
    capture.fanout().setSink(QStringLiteral("meeting"), [](const ostrel::AudioBuffer&) {});
    capture.ensureRunning();
    ASSERT_TRUE(waitUntil([&] { return levels.size() >= 2; }));
    capture.fanout().removeSink(QStringLiteral("meeting"));
    capture.stopIfIdle();
    EXPECT_EQ(levels.back(), 0);

    server.stop();
    EXPECT_TRUE(waitUntil([&] { return !microphone.requestAccess(); }));
    AudioCapture without(microphone.makeInput());
    EXPECT_THROW(without.ensureRunning(), AudioCapture::Failure);
}

TEST_F(LiveFixture, TheRecogniserTurnsSpokenCommandsIntoTheirWords)
{
    SphinxSpeechEngine engine;
    VoiceRecognizer recognizer(microphone, engine);
    recognizer.warmUp();
    ASSERT_TRUE(loaded(engine));
    QStringList partials;
    recognizer.onTranscript = [&](const QString& text) { partials.append(text); };
    int buffers = 0;
    int lastHeard = 0; // the last buffer that carried sound
    recognizer.onLevel = [&](float level) {
        ++buffers;
        if (level > 0.01f)
            lastHeard = buffers;
    };
    // Phrases the model hears alike however the stream is cut and however much silence leads them:
    // it hears flite's "set a timer" as "second timer" in about a third of such cuts.
    for (const QString& said : {QStringLiteral("open the browser"), QStringLiteral("set the timer for five minutes")}) {
        const QString file = synthesise(said, dir.path());
        ASSERT_FALSE(file.isEmpty()) << "flite failed";
        partials.clear();
        const int before = buffers;
        recognizer.start();
        // The speaker starts once the microphone hands on sound: on a loaded machine the stream
        // may come up after the first word would have been said.
        ASSERT_TRUE(waitUntil([&] { return buffers > before; }));
        say(file);
        // The key goes up once the last word has come through, however late a loaded machine hands
        // it on: half a second of silence after the sound.
        ASSERT_TRUE(waitUntil([&] { return lastHeard > before && buffers >= lastHeard + 6; }));
        std::optional<QString> heard;
        recognizer.finish([&](const QString& text) { heard = text; });
        ASSERT_TRUE(waitUntil([&] { return heard.has_value(); }));
        EXPECT_GE(wordsHeard(said, *heard), 0.75) << said.toStdString() << " was heard as " << heard->toStdString();
        EXPECT_FALSE(partials.isEmpty()) << "partial text arrives while speaking";
    }
    EXPECT_FALSE(recognizer.capture().isRunning());
}

TEST_F(LiveFixture, TheListenerFollowsSpeechAndTheRecorderWritesAac)
{
    SphinxSpeechEngine engine;
    const std::unique_ptr<AudioEncoder> encoder = makeLinuxAudioEncoder();
    AudioCapture capture(microphone.makeInput());
    SpeechListener listener(capture, engine);
    VoiceRecorder recorder(capture, *encoder);
    QStringList texts;
    int restarts = 0;
    listener.onTranscript = [&](const QString& text) { texts.append(text); };
    listener.onSessionRestart = [&] { ++restarts; };

    const QString file = synthesise(QStringLiteral("open the browser"), dir.path());
    listener.start({QStringLiteral("browser")});
    recorder.start(dir.filePath(QStringLiteral("take.m4a")));
    say(file);
    // The pause after the speech ends the session and the next one begins.
    ASSERT_TRUE(waitUntil([&] { return restarts >= 2; }, 20000));
    EXPECT_GE(wordsHeard(QStringLiteral("open the browser"), texts.join(QLatin1Char(' '))), 0.6)
        << texts.join(QLatin1Char('|')).toStdString();
    listener.stop();
    EXPECT_TRUE(capture.isRunning()) << "the recorder still records";

    std::optional<std::optional<VoiceRecorder::Recording>> recording;
    recorder.stop([&](const std::optional<VoiceRecorder::Recording>& made) { recording = made; });
    EXPECT_FALSE(capture.isRunning());
    ASSERT_TRUE(waitUntil([&] { return recording.has_value(); }));
    ASSERT_TRUE(*recording);
    // Handed on once the file is complete: its trailer gives its length.
    const double seconds = probedSeconds((*recording)->url);
    EXPECT_GT((*recording)->seconds, 1.0);
    EXPECT_NEAR(seconds, (*recording)->seconds, 0.1);
}
