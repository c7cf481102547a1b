#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/SpeechListener.h"
#include "Platform/Testing/FakeMicrophone.h"
#include "Platform/Testing/FakeSpeechEngine.h"
#include "Support/QStringPrinter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct ListenerFixture : ::testing::Test {
    FakeMicrophone microphone;
    FakeSpeechEngine engine;
    AudioCapture capture {microphone.makeInput()};
    SpeechListener listener {capture, engine};
    QStringList events;

    ListenerFixture()
    {
        listener.onTranscript = [this](const QString& text) { events.append(QStringLiteral("text:") + text); };
        listener.onSessionRestart = [this] { events.append(QStringLiteral("restart")); };
    }

    void send(const SpeechEngine::Result& result)
    {
        engine.sessions.back()->send(result);
        QCoreApplication::sendPostedEvents();
    }
};

QStringList words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::number(i));
    return list;
}

} // namespace

TEST_F(ListenerFixture, KeepsTheFirstHundredWordsAndIgnoresASecondStart)
{
    listener.start(words(150));
    EXPECT_EQ(listener.contextualStrings(), words(100));
    EXPECT_EQ(engine.sessions.back()->hints, words(100));
    listener.start(words(3));
    EXPECT_EQ(listener.contextualStrings(), words(100));
    EXPECT_EQ(engine.sessions.size(), 1u);
}

TEST_F(ListenerFixture, ListensEndlesslyThroughFinalResultsAndErrors)
{
    listener.start({});
    send({QStringLiteral("in the"), false, std::nullopt});
    send({QStringLiteral("in the beginning"), true, std::nullopt});
    send({QString(), false, QStringLiteral("PocketSphinx 1")});
    EXPECT_EQ(events,
        (QStringList {QStringLiteral("restart"), QStringLiteral("text:in the"), QStringLiteral("text:in the beginning"),
            QStringLiteral("restart"), QStringLiteral("restart")}))
        << "an error alone is no transcript";
    EXPECT_EQ(engine.sessions.size(), 3u);
    EXPECT_TRUE(listener.isListening());
}

TEST_F(ListenerFixture, StopsWithoutStoppingAnotherConsumer)
{
    listener.start({});
    capture.fanout().setSink(QStringLiteral("meeting"), [](const ostrel::AudioBuffer&) {});
    listener.stop();
    EXPECT_FALSE(listener.isListening());
    EXPECT_TRUE(engine.sessions.back()->cancelled);
    EXPECT_TRUE(capture.isRunning());
    send({QStringLiteral("late"), true, std::nullopt});
    EXPECT_EQ(engine.sessions.size(), 1u) << "a stopped listener opens no session";
}

TEST_F(ListenerFixture, NeedsAnEngineAndAsksForTheMicrophoneOnlyWithOne)
{
    microphone.granted = true;
    EXPECT_TRUE(SpeechListener::requestAccess(engine, microphone));
    microphone.granted = false;
    EXPECT_FALSE(SpeechListener::requestAccess(engine, microphone));
    engine.available = false;
    EXPECT_FALSE(SpeechListener::requestAccess(engine, microphone));
    try {
        listener.start({});
        FAIL() << "started without an engine";
    } catch (const SpeechListener::Failure& failure) {
        EXPECT_EQ(failure.description(),
            QStringLiteral("On-device speech recognition isn't available for your "
                           "language, so auto-scroll is used instead."));
    }
}
