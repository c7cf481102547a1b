#pragma once

#include "Platform/SpeechEngine.h"

#include <memory>
#include <thread>

namespace platform {

// On-device recognition with CMU PocketSphinx and Debian's US English model. One decoder, loaded
// once on the engine's own thread, decodes the sessions one after another as their audio
// arrives; a session ends at the first pause after speech or when its audio ends.
class SphinxSpeechEngine final : public SpeechEngine {
public:
    // `modelFolder` holds "en-us" (acoustic model), "en-us.lm.bin" and "cmudict-en-us.dict".
    explicit SphinxSpeechEngine(QString modelFolder = defaultModelFolder());
    ~SphinxSpeechEngine() override;
    SphinxSpeechEngine(const SphinxSpeechEngine&) = delete;
    SphinxSpeechEngine& operator=(const SphinxSpeechEngine&) = delete;

    static QString defaultModelFolder();

    void warmUp() override;
    bool isAvailable() override;
    QString name() const override;
    std::shared_ptr<RecognitionRequest> recognize(const QStringList& hints, ResultHandler handler) override;

private:
    struct Shared;
    class Session;
    class Decoder;

    void run();

    QString m_modelFolder;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
};

} // namespace platform
