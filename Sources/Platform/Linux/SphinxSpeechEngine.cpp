#include "Platform/Linux/SphinxSpeechEngine.h"

#include "OstrelCore/Speech/PcmResampler.h"
#include "Platform/RecognitionRequest.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

#include <malloc.h>

namespace platform {

namespace {

constexpr int modelRate = SphinxDecoder::sampleRate;

// The decoder writes words in lower case; a hint the user spelled otherwise keeps its spelling.
QString spelledAsHinted(const QString& text, const QStringList& hints)
{
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words) {
        for (const QString& hint : hints) {
            for (const QString& hinted : hint.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (hinted.compare(word, Qt::CaseInsensitive) == 0)
                    word = hinted;
            }
        }
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

struct SphinxSpeechEngine::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Session>> sessions;
    bool loaded = false;
    bool stopping = false;
};

class SphinxSpeechEngine::Session final : public RecognitionRequest {
public:
    Session(std::shared_ptr<Shared> shared, QStringList hints, ResultHandler handler)
        : hints(std::move(hints))
        , m_shared(std::move(shared))
        , m_handler(std::move(handler))
    {
    }

    void append(const ostrel::AudioBuffer& buffer) override
    {
        if (!buffer.format.isUsable())
            return;
        // Only the fan-out's tap appends, one buffer at a time, so the resampler needs no lock.
        if (!m_resampler || m_resampler->input() != buffer.format)
            m_resampler = std::make_unique<ostrel::PcmResampler>(buffer.format, modelRate);
        std::vector<std::int16_t> samples = m_resampler->convert(buffer);
        {
            const std::lock_guard guard(m_shared->mutex);
            if (ended || over)
                return;
            chunks.push_back(std::move(samples));
        }
        m_shared->wake.notify_all();
    }

    void endAudio() override
    {
        {
            const std::lock_guard guard(m_shared->mutex);
            ended = true;
        }
        m_shared->wake.notify_all();
    }

    void cancel() override
    {
        {
            const std::lock_guard report(m_reporting);
            const std::lock_guard guard(m_shared->mutex);
            cancelled = true;
            chunks.clear();
        }
        m_shared->wake.notify_all();
    }

    // Called on the engine's thread; never after cancel() has returned.
    void report(const Result& result)
    {
        const std::lock_guard report(m_reporting);
        {
            const std::lock_guard guard(m_shared->mutex);
            if (cancelled)
                return;
        }
        m_handler(Result {spelledAsHinted(result.text, hints), result.isFinal, result.error, result.unusable});
    }

    const QStringList hints;
    // Guarded by the shared mutex.
    std::deque<std::vector<std::int16_t>> chunks;
    bool ended = false;
    bool cancelled = false;
    bool over = false;
    // The engine's thread only.
    QString lastPartial;

private:
    std::shared_ptr<Shared> m_shared;
    ResultHandler m_handler;
    std::unique_ptr<ostrel::PcmResampler> m_resampler;
    std::mutex m_reporting;
};

// The decoder and its one open utterance; used on the engine's thread only.
class SphinxSpeechEngine::Decoder {
public:
    explicit Decoder(SphinxDecoders& decoders)
    {
        try {
            m_decoder = decoders.open();
        } catch (const std::runtime_error& error) {
            m_failure = QString::fromUtf8(error.what());
        }
    }
    // Why nothing can be decoded; empty when the decoder is ready.
    const QString& failure() const { return m_failure; }

    // Decodes one chunk; true when the utterance ended at a pause after speech.
    bool process(const std::vector<std::int16_t>& samples)
    {
        if (!m_open) {
            m_decoder->startUtterance();
            m_open = true;
            m_heardSpeech = false;
        }
        const bool inSpeech = m_decoder->process(samples.data(), samples.size());
        m_heardSpeech = m_heardSpeech || inSpeech;
        return m_heardSpeech && !inSpeech;
    }

    QString hypothesis() const { return m_open ? m_decoder->hypothesis() : QString(); }

    // Closes the utterance and gives its final text.
    QString end()
    {
        if (!m_open)
            return {};
        m_decoder->endUtterance();
        m_open = false;
        return m_decoder->hypothesis();
    }

private:
    std::unique_ptr<SphinxDecoder> m_decoder;
    QString m_failure;
    bool m_open = false;
    bool m_heardSpeech = false;
};

SphinxSpeechEngine::SphinxSpeechEngine(
    QString modelFolder, const QString& modulePath, std::chrono::milliseconds releaseAfter)
    : m_decoders(std::move(modelFolder), modulePath)
    , m_releaseAfter(releaseAfter)
    , m_shared(std::make_shared<Shared>())
    , m_worker([this] { run(); })
{
}

SphinxSpeechEngine::~SphinxSpeechEngine()
{
    {
        const std::lock_guard guard(m_shared->mutex);
        m_shared->stopping = true;
    }
    m_shared->wake.notify_all();
    m_worker.join();
}

bool SphinxSpeechEngine::isLoaded() const
{
    const std::lock_guard guard(m_shared->mutex);
    return m_shared->loaded;
}

bool SphinxSpeechEngine::isAvailable()
{
    return m_decoders.isInstalled();
}

QString SphinxSpeechEngine::name() const
{
    return QStringLiteral("CMU PocketSphinx · English (US)");
}

std::shared_ptr<RecognitionRequest> SphinxSpeechEngine::recognize(const QStringList& hints, ResultHandler handler)
{
    auto session = std::make_shared<Session>(m_shared, hints, std::move(handler));
    {
        const std::lock_guard guard(m_shared->mutex);
        m_shared->sessions.push_back(session);
    }
    m_shared->wake.notify_all();
    return session;
}

void SphinxSpeechEngine::run()
{
    std::unique_ptr<Decoder> decoder;
    std::unique_lock lock(m_shared->mutex);
    while (!m_shared->stopping) {
        if (!decoder && !m_shared->sessions.empty()) {
            lock.unlock();
            decoder = std::make_unique<Decoder>(m_decoders);
            lock.lock();
            m_shared->loaded = decoder->failure().isEmpty();
            continue;
        }
        if (m_shared->sessions.empty()) {
            if (!decoder) {
                m_shared->wake.wait(lock);
            } else if (!m_shared->wake.wait_for(lock, m_releaseAfter,
                           [this] { return m_shared->stopping || !m_shared->sessions.empty(); })) {
                // Unused for a while: the model goes, and the heap it spread over goes back too.
                lock.unlock();
                decoder.reset();
                malloc_trim(0);
                lock.lock();
                m_shared->loaded = false;
            }
            continue;
        }
        const std::shared_ptr<Session> session = m_shared->sessions.front();
        const auto close = [&](const Result& result) {
            session->over = true;
            m_shared->sessions.pop_front();
            lock.unlock();
            session->report(result);
            lock.lock();
        };
        if (session->cancelled) {
            lock.unlock();
            decoder->end();
            lock.lock();
            m_shared->sessions.pop_front();
        } else if (!decoder->failure().isEmpty()) {
            close(Result {{}, true, decoder->failure(), true});
        } else if (!session->chunks.empty()) {
            const std::vector<std::int16_t> chunk = std::move(session->chunks.front());
            session->chunks.pop_front();
            lock.unlock();
            const bool paused = decoder->process(chunk);
            const QString text = paused ? decoder->end() : decoder->hypothesis();
            lock.lock();
            if (paused)
                close(Result {text, true, std::nullopt});
            else if (!text.isEmpty() && text != session->lastPartial) {
                session->lastPartial = text;
                lock.unlock();
                session->report(Result {text, false, std::nullopt});
                lock.lock();
            }
        } else if (session->ended) {
            lock.unlock();
            const QString text = decoder->end();
            lock.lock();
            close(Result {text, true, std::nullopt});
        } else {
            m_shared->wake.wait(lock);
        }
    }
}

} // namespace platform
