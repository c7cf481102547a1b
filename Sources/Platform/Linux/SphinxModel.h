#pragma once

class QString;
struct cmd_ln_s;
struct ps_decoder_s;

namespace platform {

// PocketSphinx's US English model read from a model folder into one decoder: "en-us" (the
// acoustic model), "en-us.lm.bin" (the language model) and "cmudict-en-us.dict".
class SphinxModel {
public:
    // The rate the acoustic model was trained at; the decoder is fed 16-bit mono at this rate.
    static constexpr int sampleRate = 16'000;

    explicit SphinxModel(const QString& folder);
    ~SphinxModel();
    SphinxModel(const SphinxModel&) = delete;
    SphinxModel& operator=(const SphinxModel&) = delete;

    // Whether the folder holds the model's three parts.
    static bool isInstalled(const QString& folder);

    // The loaded decoder, or null when the model could not be read.
    ps_decoder_s* decoder() const { return m_decoder; }

private:
    cmd_ln_s* m_config = nullptr;
    ps_decoder_s* m_decoder = nullptr;
};

} // namespace platform
