#include "Platform/Modules/Speech/PocketSphinxDecoder.h"

#include <QDir>

#include <pocketsphinx.h>

namespace platform {

PocketSphinxDecoder::PocketSphinxDecoder(const char* folder)
{
    const QDir dir(QFile::decodeName(folder));
    const QByteArray hmm = QFile::encodeName(dir.filePath(QStringLiteral("en-us")));
    const QByteArray lm = QFile::encodeName(dir.filePath(QStringLiteral("en-us.lm.bin")));
    const QByteArray dict = QFile::encodeName(dir.filePath(QStringLiteral("cmudict-en-us.dict")));
    m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
        dict.constData(), "-logfn", "/dev/null", nullptr);
    if (m_config)
        m_decoder = ps_init(m_config);
}

PocketSphinxDecoder::~PocketSphinxDecoder()
{
    if (m_decoder)
        ps_free(m_decoder);
    if (m_config)
        cmd_ln_free_r(m_config);
}

void PocketSphinxDecoder::startUtterance()
{
    ps_start_utt(m_decoder);
}

bool PocketSphinxDecoder::process(const std::int16_t* samples, std::size_t count)
{
    ps_process_raw(m_decoder, samples, count, FALSE, FALSE);
    return ps_get_in_speech(m_decoder) != 0;
}

QString PocketSphinxDecoder::hypothesis()
{
    int32 score = 0;
    const char* text = ps_get_hyp(m_decoder, &score);
    return text ? QString::fromUtf8(text) : QString();
}

void PocketSphinxDecoder::endUtterance()
{
    ps_end_utt(m_decoder);
}

std::vector<SphinxDecoder::Word> PocketSphinxDecoder::words()
{
    std::vector<Word> words;
    for (ps_seg_t* seg = ps_seg_iter(m_decoder); seg; seg = ps_seg_next(seg)) {
        Word word {QString::fromUtf8(ps_seg_word(seg))};
        ps_seg_frames(seg, &word.firstFrame, &word.lastFrame);
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace platform

// The module's entry: the Linux platform loads this library when the recogniser first reads its
// model. Null when the model in `folder` cannot be read.
extern "C" platform::SphinxDecoder* tavrinCreateSphinxDecoder(const char* folder)
{
    auto decoder = std::make_unique<platform::PocketSphinxDecoder>(folder);
    return decoder->isLoaded() ? decoder.release() : nullptr;
}
