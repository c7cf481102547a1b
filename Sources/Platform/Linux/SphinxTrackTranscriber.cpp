#include "Platform/Linux/SphinxTrackTranscriber.h"

#include "Platform/Linux/SphinxModel.h"

#include "OstrelCore/Services/Speech/PcmResampler.h"

#include <QFile>
#include <QStringList>

#include <pocketsphinx.h>
#include <sndfile.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

using ostrel::MeetingNotes;

constexpr int transcriberRate = SphinxModel::sampleRate;
// The decoder's frames per second (its default frame rate).
constexpr double decoderFrameRate = 100.0;
// The decoder is fed a tenth of a second at a time, so pauses are found where they are.
constexpr std::size_t chunkSamples = transcriberRate / 10;

// The whole file as 16 kHz mono samples.
std::vector<std::int16_t> readPcm(const QString& file)
{
    SF_INFO info {};
    SNDFILE* handle = sf_open(QFile::encodeName(file).constData(), SFM_READ, &info);
    if (!handle)
        throw std::runtime_error(sf_strerror(nullptr));
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(handle, &sf_close);
    if (info.samplerate == transcriberRate && info.channels == 1) {
        std::vector<std::int16_t> samples(std::size_t(info.frames));
        samples.resize(std::size_t(sf_readf_short(handle, samples.data(), info.frames)));
        return samples;
    }
    ostrel::AudioBuffer buffer {
        {info.samplerate, info.channels}, std::vector<float>(std::size_t(info.frames * info.channels))};
    buffer.samples.resize(std::size_t(sf_readf_float(handle, buffer.samples.data(), info.frames) * info.channels));
    return ostrel::PcmResampler(buffer.format, transcriberRate).convert(buffer);
}

// A recognised word, or none for fillers, silences and sentence marks.
std::optional<QString> spokenWord(const char* word)
{
    QString text = QString::fromUtf8(word);
    if (text.isEmpty() || text.startsWith(QLatin1Char('<')) || text.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Alternative pronunciations are written "word(2)".
    const qsizetype variant = text.indexOf(QLatin1Char('('));
    if (variant > 0)
        text.truncate(variant);
    return text;
}

class Decoder {
public:
    explicit Decoder(const QString& folder)
        : m_model(folder)
        , m_decoder(m_model.decoder())
    {
        if (!m_decoder)
            throw std::runtime_error("The speech recogniser's English model isn't installed.");
    }
    QList<MeetingNotes::Segment> transcribe(const std::vector<std::int16_t>& samples, MeetingNotes::Speaker speaker)
    {
        QList<MeetingNotes::Segment> result;
        // Where the decoder first heard speech in the open utterance. The decoder drops the
        // silence it skips from its frame count, so its word frames give lengths, not places.
        std::optional<std::size_t> onset;
        ps_start_utt(m_decoder);
        for (std::size_t at = 0; at < samples.size(); at += chunkSamples) {
            const std::size_t count = std::min(chunkSamples, samples.size() - at);
            ps_process_raw(m_decoder, samples.data() + at, count, FALSE, FALSE);
            const bool inSpeech = ps_get_in_speech(m_decoder) != 0;
            if (inSpeech && !onset)
                onset = at;
            if (onset && !inSpeech) {
                ps_end_utt(m_decoder);
                collect(double(*onset) / transcriberRate, speaker, result);
                onset.reset();
                ps_start_utt(m_decoder);
            }
        }
        ps_end_utt(m_decoder);
        if (onset)
            collect(double(*onset) / transcriberRate, speaker, result);
        return result;
    }

private:
    // The finished utterance's words as one segment from `onset` seconds, as long as they last.
    void collect(double onset, MeetingNotes::Speaker speaker, QList<MeetingNotes::Segment>& into)
    {
        QStringList words;
        int firstFrame = 0;
        int lastFrame = 0;
        for (ps_seg_t* seg = ps_seg_iter(m_decoder); seg; seg = ps_seg_next(seg)) {
            const std::optional<QString> word = spokenWord(ps_seg_word(seg));
            if (!word)
                continue;
            int first = 0;
            int last = 0;
            ps_seg_frames(seg, &first, &last);
            if (words.isEmpty())
                firstFrame = first;
            lastFrame = last;
            words << *word;
        }
        if (!words.isEmpty())
            into.append({onset, onset + (lastFrame + 1 - firstFrame) / decoderFrameRate, speaker,
                words.join(QLatin1Char(' '))});
    }

    SphinxModel m_model;
    ps_decoder_t* m_decoder;
};

} // namespace

SphinxTrackTranscriber::SphinxTrackTranscriber(QString modelFolder)
    : m_modelFolder(std::move(modelFolder))
{
}

QList<MeetingNotes::Segment> SphinxTrackTranscriber::segments(const QString& file, MeetingNotes::Speaker speaker)
{
    const std::vector<std::int16_t> samples = readPcm(file);
    return Decoder(m_modelFolder).transcribe(samples, speaker);
}

} // namespace platform
