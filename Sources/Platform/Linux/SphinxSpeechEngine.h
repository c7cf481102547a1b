#pragma once

#include "Platform/Linux/SphinxDecoders.h"
#include "Platform/SpeechEngine.h"

#include <chrono>
#include <memory>
#include <thread>

namespace platform {

// On-device recognition with CMU PocketSphinx and Debian's US English model. One decoder, on the
// engine's own thread, decodes the sessions one after another as their audio arrives; a session
// ends at the first pause after speech or when its audio ends. The model (most of a hundred
// megabytes) is read when the first session begins, its audio waiting meanwhile, and let go once no
// session has come for `releaseAfter`. A module or model that cannot be loaded ends every session
// with the reason.
class SphinxSpeechEngine final : public SpeechEngine {
public:
    static constexpr std::chrono::milliseconds defaultRelease = std::chrono::minutes(5);

    // The model and the module as SphinxDecoders takes them.
    explicit SphinxSpeechEngine(QString modelFolder = SphinxDecoders::defaultModelFolder(),
        const QString& modulePath = SphinxDecoders::builtModule(),
        std::chrono::milliseconds releaseAfter = defaultRelease);
    ~SphinxSpeechEngine() override;
    SphinxSpeechEngine(const SphinxSpeechEngine&) = delete;
    SphinxSpeechEngine& operator=(const SphinxSpeechEngine&) = delete;

    // Whether the model is in memory now.
    bool isLoaded() const;

    bool isAvailable() override;
    QString name() const override;
    std::shared_ptr<RecognitionRequest> recognize(const QStringList& hints, ResultHandler handler) override;

private:
    struct Shared;
    class Session;
    class Decoder;

    void run();

    SphinxDecoders m_decoders;
    const std::chrono::milliseconds m_releaseAfter;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
};

} // namespace platform
