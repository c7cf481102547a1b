#pragma once

#include "Platform/Linux/SphinxDecoder.h"

struct cmd_ln_s;
struct ps_decoder_s;

namespace platform {

// PocketSphinx's US English model read from a model folder into one decoder: "en-us" (the
// acoustic model), "en-us.lm.bin" (the language model) and "cmudict-en-us.dict".
class PocketSphinxDecoder final : public SphinxDecoder {
public:
    explicit PocketSphinxDecoder(const char* folder);
    ~PocketSphinxDecoder() override;
    PocketSphinxDecoder(const PocketSphinxDecoder&) = delete;
    PocketSphinxDecoder& operator=(const PocketSphinxDecoder&) = delete;

    // Whether the model could be read.
    bool isLoaded() const { return m_decoder != nullptr; }

    void startUtterance() override;
    bool process(const std::int16_t* samples, std::size_t count) override;
    QString hypothesis() override;
    void endUtterance() override;
    std::vector<Word> words() override;

private:
    cmd_ln_s* m_config = nullptr;
    ps_decoder_s* m_decoder = nullptr;
};

} // namespace platform
