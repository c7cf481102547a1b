// A recogniser whose model is installed but cannot load, as the assistant and the teleprompter meet
// it: each stops listening once, with the reason, instead of opening session after session.
#include "Platform/AudioCapture.h"
#include "Platform/Linux/SphinxDecoders.h"
#include "Platform/Linux/SphinxSpeechEngine.h"
#include "Platform/SpeechListener.h"
#include "Platform/Testing/FakeMicrophone.h"
#include "Platform/VoiceRecognizer.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace platform;

namespace {

const QString reason = QStringLiteral("The speech recogniser could not be loaded: libMissing.so was not found.");

// The real engine, counting the sessions asked of it.
class CountedEngine final : public SpeechEngine {
public:
    bool isAvailable() override { return m_engine.isAvailable(); }
    QString name() const override { return m_engine.name(); }
    std::shared_ptr<RecognitionRequest> recognize(const QStringList& hints, ResultHandler handler) override
    {
        ++sessions;
        return m_engine.recognize(hints, std::move(handler));
    }

    std::atomic<int> sessions = 0;

private:
    SphinxSpeechEngine m_engine {SphinxDecoders::defaultModelFolder(), QStringLiteral("/nonexistent/libMissing.so")};
};

struct UnusableRecogniser : ::testing::Test {
    FakeMicrophone microphone;
    CountedEngine engine;
    QStringList failures;
};

} // namespace

TEST_F(UnusableRecogniser, TheAssistantsRecogniserEndsTheUtteranceOnceWithTheReason)
{
    ASSERT_TRUE(engine.isAvailable()) << "the model's files are there";
    VoiceRecognizer recognizer(microphone, engine);
    recognizer.onFailure = [this](const QString& why) { failures.append(why); };
    recognizer.start();
    ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
    runFor(300);
    EXPECT_EQ(failures, QStringList {reason});
    EXPECT_EQ(engine.sessions, 1);
    EXPECT_FALSE(recognizer.isListening());
    EXPECT_FALSE(recognizer.capture().isRunning()) << "the microphone is let go";
    EXPECT_EQ(recognizer.failure(), reason);

    std::optional<QString> heard;
    recognizer.finish([&](const QString& text) { heard = text; });
    EXPECT_EQ(heard, QString());
    EXPECT_EQ(recognizer.failure(), reason) << "the release learns why nothing was heard";
}

TEST_F(UnusableRecogniser, TheTeleprompterListenerStopsOnceWithTheReason)
{
    AudioCapture capture(microphone.makeInput());
    SpeechListener listener(capture, engine);
    int restarts = 0;
    listener.onSessionRestart = [&] { ++restarts; };
    listener.onFailure = [this](const QString& why) { failures.append(why); };
    listener.start({});
    ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
    runFor(300);
    EXPECT_EQ(failures, QStringList {reason});
    EXPECT_EQ(engine.sessions, 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(listener.isListening());
    EXPECT_FALSE(capture.isRunning());
}
