#include "OstrelCore/Speech/SpeechRecorder.h"
#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/Testing/FakeMicrophone.h"
#include "Platform/Testing/FakeSpeechEngine.h"
#include "Platform/VoiceRecognizer.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct RecognizerFixture : ::testing::Test {
    FakeMicrophone microphone;
    FakeSpeechEngine engine;
    VoiceRecognizer recognizer {microphone, engine};
    QStringList transcripts;

    RecognizerFixture()
    {
        recognizer.onTranscript = [this](const QString& text) { transcripts.append(text); };
    }

    FakeRecognitionRequest& session() { return *engine.sessions.back(); }

    // Sends a result and delivers the hop to the main thread it posts.
    void hear(const QString& text, bool isFinal = false, std::optional<QString> error = std::nullopt)
    {
        session().send({text, isFinal, error});
        QCoreApplication::sendPostedEvents();
    }
};

} // namespace

TEST_F(RecognizerFixture, JoinsTheSessionsOfOneUtteranceAndKeepsTheLongestText)
{
    recognizer.hints = {QStringLiteral("Bexo")};
    recognizer.start();
    EXPECT_TRUE(recognizer.isListening());
    EXPECT_EQ(session().hints, recognizer.hints);

    hear(QStringLiteral("open the browsed"));
    hear(QStringLiteral("open the"));
    EXPECT_EQ(recognizer.longest(), QStringLiteral("open the browsed")) << "a shorter text keeps the longest";
    hear(QStringLiteral("open the browses"));
    EXPECT_EQ(recognizer.longest(), QStringLiteral("open the browses")) << "one of equal length replaces it";
    hear(QStringLiteral("  \t"));
    EXPECT_EQ(recognizer.transcript(), QStringLiteral("open the browses")) << "blank partials change nothing";
    hear(QStringLiteral("open the browser"), true);
    ASSERT_EQ(engine.sessions.size(), 2u) << "a final result opens the next session";
    EXPECT_TRUE(engine.sessions[0]->ended);

    hear(QString(), true);
    ASSERT_EQ(engine.sessions.size(), 3u) << "an empty session opens another and commits nothing";
    EXPECT_EQ(recognizer.transcript(), QStringLiteral("open the browser"));

    hear(QStringLiteral("now"));
    EXPECT_EQ(transcripts.last(), QStringLiteral("open the browser now"));
    hear(QString(), false, QStringLiteral("PocketSphinx 3"));
    EXPECT_EQ(recognizer.lastError(), QStringLiteral("PocketSphinx 3"));
    ASSERT_EQ(engine.sessions.size(), 4u) << "an error ends the session like a final result";
    EXPECT_EQ(recognizer.transcript(), QStringLiteral("open the browser now"));
    EXPECT_EQ(recognizer.longest(), QStringLiteral("open the browser now"));
}

TEST_F(RecognizerFixture, FinishesWithTheFinalTextOrAfterTheGraceTime)
{
    QString heard = QStringLiteral("unset");
    recognizer.finish([&](const QString& text) { heard = text; });
    EXPECT_EQ(heard, QString()) << "without a start it returns what it has, at once";

    recognizer.start();
    hear(QStringLiteral("set a timer"));
    std::optional<QString> result;
    recognizer.finish([&](const QString& text) { result = text; });
    EXPECT_TRUE(session().ended);
    EXPECT_FALSE(result);
    session().send({QStringLiteral("set a timer for five minutes"), true, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QStringLiteral("set a timer for five minutes"));
    EXPECT_FALSE(recognizer.capture().isRunning());

    // An engine that never answers is cut off after 1.6 s with the best text so far.
    recognizer.start();
    hear(QStringLiteral("hello"));
    result.reset();
    recognizer.finish([&](const QString& text) { result = text; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, VoiceRecognizer::finishGraceMs + 2000));
    EXPECT_EQ(*result, QStringLiteral("hello"));
    EXPECT_TRUE(session().cancelled);
}

TEST_F(RecognizerFixture, CancelGivesAWaitingFinishWhatWasHeardAtOnce)
{
    recognizer.start();
    hear(QStringLiteral("play music"));
    std::optional<QString> result;
    recognizer.finish([&](const QString& text) { result = text; });
    recognizer.cancel();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, QStringLiteral("play music"));
    EXPECT_FALSE(recognizer.capture().isRunning());
}

// The talk key goes down again while the last release still waits for its final words: the waiting
// release gets its own words, once, and the new utterance starts from nothing.
TEST_F(RecognizerFixture, ANewUtteranceGivesTheWaitingFinishItsOwnWords)
{
    recognizer.start();
    hear(QStringLiteral("take a note"));
    QStringList first;
    recognizer.finish([&](const QString& text) { first.append(text); });
    FakeRecognitionRequest& old = session();

    recognizer.start();
    EXPECT_TRUE(old.cancelled);
    EXPECT_TRUE(recognizer.isListening());
    EXPECT_EQ(recognizer.transcript(), QString());
    ASSERT_TRUE(waitUntil([&] { return !first.isEmpty(); }));
    EXPECT_EQ(first, QStringList {QStringLiteral("take a note")});

    // A quick tap: its cancel answers nobody.
    recognizer.cancel();
    runFor(50);
    EXPECT_EQ(first.size(), 1);

    // A full hold: its own words, at its own final result.
    recognizer.start();
    hear(QStringLiteral("second"));
    recognizer.finish([&](const QString& text) { first.append(text); });
    recognizer.start();
    hear(QStringLiteral("third"));
    std::optional<QString> third;
    recognizer.finish([&](const QString& text) { third = text; });
    session().send({QStringLiteral("third words"), true, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return third.has_value(); }));
    EXPECT_EQ(*third, QStringLiteral("third words"));
    EXPECT_EQ(first, (QStringList {QStringLiteral("take a note"), QStringLiteral("second")}));
}

TEST_F(RecognizerFixture, RecordsTheUtteranceOnlyWhenAsked)
{
    recognizer.records = true;
    recognizer.start();
    ASSERT_TRUE(recognizer.recorder);
    for (int i = 0; i < 12; ++i)
        microphone.lastInput->push(ostrel::AudioBuffer {{48'000, 1}, std::vector<float>(4096, 0.2f)});
    const auto recorder = std::exchange(recognizer.recorder, nullptr);
    std::optional<QString> result;
    recognizer.finish([&](const QString& text) { result = text; });
    session().send({QString(), true, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(recorder->takeWAV());

    // A "recorder" sink left by an earlier utterance goes at the next start without recording.
    recognizer.capture().fanout().setSink(QStringLiteral("recorder"), [](const ostrel::AudioBuffer&) {});
    recognizer.records = false;
    recognizer.start();
    EXPECT_FALSE(recognizer.recorder);
    const std::lock_guard guard(recognizer.capture().fanout().lock);
    EXPECT_EQ(recognizer.capture().fanout().sinks.count(QStringLiteral("recorder")), 0u);
}

TEST_F(RecognizerFixture, SaysWhenNoEngineCanListen)
{
    engine.available = false;
    try {
        recognizer.start();
        FAIL() << "started without an engine";
    } catch (const VoiceRecognizer::Failure& failure) {
        EXPECT_EQ(failure.description(),
            QStringLiteral("On-device speech recognition isn't available, so the assistant can't listen."));
    }
    EXPECT_FALSE(recognizer.isListening());
    EXPECT_FALSE(recognizer.capture().isRunning());
}

TEST_F(RecognizerFixture, WarmUpNamesTheEngineAndLeavesItsModelUnread)
{
    recognizer.warmUp();
    EXPECT_EQ(VoiceRecognizer::engineName(), QStringLiteral("Fake speech"));
    EXPECT_TRUE(engine.sessions.empty());
}
