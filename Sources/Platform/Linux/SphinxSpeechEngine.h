#pragma once

#include "Platform/Linux/SphinxDecoders.h"
#include "Platform/SpeechEngine.h"

#include <memory>
#include <thread>

namespace platform {

// On-device recognition with CMU PocketSphinx and Debian's US English model. One decoder, loaded
// once on the engine's own thread with the recogniser's module, decodes the sessions one after
// another as their audio arrives; a session ends at the first pause after speech or when its audio
// ends. A module or model that cannot be loaded ends every session with the reason.
class SphinxSpeechEngine final : public SpeechEngine {
public:
    // The model and the module as SphinxDecoders takes them.
    explicit SphinxSpeechEngine(QString modelFolder = SphinxDecoders::defaultModelFolder(),
        const QString& modulePath = SphinxDecoders::builtModule());
    ~SphinxSpeechEngine() override;
    SphinxSpeechEngine(const SphinxSpeechEngine&) = delete;
    SphinxSpeechEngine& operator=(const SphinxSpeechEngine&) = delete;

    void warmUp() override;
    bool isAvailable() override;
    QString name() const override;
    std::shared_ptr<RecognitionRequest> recognize(const QStringList& hints, ResultHandler handler) override;

private:
    struct Shared;
    class Session;
    class Decoder;

    void run();

    SphinxDecoders m_decoders;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
};

} // namespace platform
