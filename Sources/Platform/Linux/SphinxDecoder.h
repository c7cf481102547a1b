#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// PocketSphinx's decoder with a model read into it, as the recogniser's module makes it: only the
// module links PocketSphinx, whose libraries (lapack, blas, gfortran among them) would otherwise be
// loaded and relocated at every start.
class SphinxDecoder {
public:
    // The rate the acoustic model was trained at; the decoder is fed 16-bit mono at this rate.
    static constexpr int sampleRate = 16'000;
    // The decoder's frames per second (its default frame rate).
    static constexpr double frameRate = 100.0;

    // A word of the last utterance as the decoder writes it ("<s>", "word(2)", …) and the frames it spans.
    struct Word {
        QString text;
        int firstFrame = 0;
        int lastFrame = 0;
    };

    virtual ~SphinxDecoder() = default;

    virtual void startUtterance() = 0;
    // Decodes samples of the open utterance; true while the decoder hears speech.
    virtual bool process(const std::int16_t* samples, std::size_t count) = 0;
    // The best text so far of the open utterance, or the final text of the one just ended.
    virtual QString hypothesis() = 0;
    virtual void endUtterance() = 0;
    // The words of the utterance just ended, in order.
    virtual std::vector<Word> words() = 0;
};

} // namespace platform
