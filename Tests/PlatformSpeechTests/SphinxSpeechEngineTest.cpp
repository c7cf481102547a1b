#include "Platform/Linux/SphinxSpeechEngine.h"
#include "Platform/RecognitionRequest.h"
#include "Support/EventLoop.h"
#include "Support/SpokenAudio.h"
#include "Support/QStringPrinter.h"
#include "Support/WavBuffers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace platform;

namespace {

struct Results {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<SpeechEngine::Result> all;

    SpeechEngine::ResultHandler handler()
    {
        return [this](const SpeechEngine::Result& result) {
            const std::lock_guard guard(mutex);
            all.push_back(result);
            changed.notify_all();
        };
    }
    std::optional<SpeechEngine::Result> waitForFinal()
    {
        std::unique_lock lock(mutex);
        const bool done
            = changed.wait_for(lock, std::chrono::seconds(60), [this] { return !all.empty() && all.back().isFinal; });
        return done ? std::optional(all.back()) : std::nullopt;
    }
};

} // namespace

TEST(SphinxSpeechEngineTest, EndsTheSessionWithTheWordsInTheHintsSpelling)
{
    QTemporaryDir dir;
    SphinxSpeechEngine engine;
    ASSERT_TRUE(engine.isAvailable());
    EXPECT_EQ(engine.name(), QStringLiteral("CMU PocketSphinx · English (US)"));

    // A cancelled session says nothing more, and the next one is decoded as usual.
    Results cancelled;
    auto dropped = engine.recognize({}, cancelled.handler());
    for (const auto& buffer : wavBuffers(synthesise(QStringLiteral("open the browser"), dir.path())))
        dropped->append(buffer);
    dropped->cancel();
    std::size_t heardBeforeCancel = 0;
    {
        const std::lock_guard guard(cancelled.mutex);
        heardBeforeCancel = cancelled.all.size();
    }

    Results results;
    auto request = engine.recognize({QStringLiteral("Browser")}, results.handler());
    for (const auto& buffer : wavBuffers(synthesise(QStringLiteral("open the browser"), dir.path())))
        request->append(buffer);
    request->endAudio();
    const auto final = results.waitForFinal();
    ASSERT_TRUE(final);
    EXPECT_TRUE(final->text.contains(QStringLiteral("Browser"))) << final->text.toStdString();
    const std::lock_guard guard(cancelled.mutex);
    EXPECT_EQ(cancelled.all.size(), heardBeforeCancel);
}

TEST(SphinxSpeechEngineTest, AMissingModelIsUnavailable)
{
    QTemporaryDir dir;
    SphinxSpeechEngine engine(dir.path());
    EXPECT_FALSE(engine.isAvailable());
}

// The model is read when the first session begins, the session's audio waiting meanwhile, so an
// utterance that starts with the key loses no word; it stays while sessions come, and is let go once
// none has come for a while, the next session reading it again.
TEST(SphinxSpeechEngineTest, ReadsItsModelForTheFirstSessionAndLetsItGoWhenUnused)
{
    QTemporaryDir dir;
    const auto buffers = wavBuffers(synthesise(QStringLiteral("open the browser"), dir.path()));
    const auto heard = [&](SphinxSpeechEngine& engine) {
        Results results;
        auto request = engine.recognize({}, results.handler());
        for (const auto& buffer : buffers)
            request->append(buffer);
        request->endAudio();
        const auto final = results.waitForFinal();
        return final ? final->text : QStringLiteral("(no final text)");
    };

    const QString model = SphinxDecoders::defaultModelFolder();
    const QString module = SphinxDecoders::builtModule();
    SphinxSpeechEngine kept(model, module, std::chrono::hours(1));
    EXPECT_FALSE(kept.isLoaded()) << "nothing is read before it is needed";
    EXPECT_TRUE(heard(kept).contains(QStringLiteral("browser")));
    EXPECT_TRUE(kept.isLoaded());

    SphinxSpeechEngine released(model, module, std::chrono::milliseconds(200));
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(heard(released).contains(QStringLiteral("browser"))) << "round " << round;
        EXPECT_TRUE(waitUntil([&] { return !released.isLoaded(); }, 30000)) << "round " << round;
    }
}
