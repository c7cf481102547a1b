#include "Platform/Linux/SphinxTrackTranscriber.h"

#include "OstrelCore/Speech/PcmResampler.h"

#include <QFile>
#include <QStringList>

#include <sndfile.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

using ostrel::MeetingNotes;

constexpr int transcriberRate = SphinxDecoder::sampleRate;
// The decoder is fed a tenth of a second at a time, so pauses are found where they are.
constexpr std::size_t chunkSamples = transcriberRate / 10;

// A track file read a piece at a time as 16 kHz mono samples.
class PcmReader {
public:
    explicit PcmReader(const QString& file)
        : m_file(sf_open(QFile::encodeName(file).constData(), SFM_READ, &m_info), &sf_close)
    {
        if (!m_file)
            throw std::runtime_error(sf_strerror(nullptr));
        if (m_info.samplerate != transcriberRate || m_info.channels != 1)
            m_resampler.emplace(ostrel::AudioFormat {m_info.samplerate, m_info.channels}, transcriberRate);
    }

    // The next tenth of a second of the file, or nothing at its end.
    std::vector<std::int16_t> next()
    {
        const sf_count_t frames = std::max(1, m_info.samplerate / 10);
        if (!m_resampler) {
            std::vector<std::int16_t> samples(std::size_t(frames), 0);
            samples.resize(std::size_t(sf_readf_short(m_file.get(), samples.data(), frames)));
            return samples;
        }
        ostrel::AudioBuffer buffer {m_resampler->input(), std::vector<float>(std::size_t(frames * m_info.channels))};
        const sf_count_t read = sf_readf_float(m_file.get(), buffer.samples.data(), frames);
        if (read <= 0)
            return {};
        buffer.samples.resize(std::size_t(read * m_info.channels));
        return m_resampler->convert(buffer);
    }

private:
    SF_INFO m_info {};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> m_file;
    std::optional<ostrel::PcmResampler> m_resampler;
};

// A recognised word, or none for fillers, silences and sentence marks.
std::optional<QString> spokenWord(QString text)
{
    if (text.isEmpty() || text.startsWith(QLatin1Char('<')) || text.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Alternative pronunciations are written "word(2)".
    const qsizetype variant = text.indexOf(QLatin1Char('('));
    if (variant > 0)
        text.truncate(variant);
    return text;
}

// The finished utterance's words as one segment from `onset` seconds, as long as they last.
void collect(SphinxDecoder& decoder, double onset, MeetingNotes::Speaker speaker, QList<MeetingNotes::Segment>& into)
{
    QStringList words;
    int firstFrame = 0;
    int lastFrame = 0;
    for (const SphinxDecoder::Word& heard : decoder.words()) {
        const std::optional<QString> word = spokenWord(heard.text);
        if (!word)
            continue;
        if (words.isEmpty())
            firstFrame = heard.firstFrame;
        lastFrame = heard.lastFrame;
        words << *word;
    }
    if (!words.isEmpty())
        into.append({onset, onset + (lastFrame + 1 - firstFrame) / SphinxDecoder::frameRate, speaker,
            words.join(QLatin1Char(' '))});
}

// The decoder fed a tenth of a second at a time, and the segments it heard.
class Utterances {
public:
    Utterances(SphinxDecoder& decoder, MeetingNotes::Speaker speaker)
        : m_decoder(decoder)
        , m_speaker(speaker)
    {
        m_decoder.startUtterance();
    }

    void feed(const std::int16_t* samples, std::size_t count)
    {
        const bool inSpeech = m_decoder.process(samples, count);
        if (inSpeech && !m_onset)
            m_onset = m_at;
        if (m_onset && !inSpeech) {
            m_decoder.endUtterance();
            collect(m_decoder, double(*m_onset) / transcriberRate, m_speaker, m_result);
            m_onset.reset();
            m_decoder.startUtterance();
        }
        m_at += count;
    }

    QList<MeetingNotes::Segment> finish()
    {
        m_decoder.endUtterance();
        if (m_onset)
            collect(m_decoder, double(*m_onset) / transcriberRate, m_speaker, m_result);
        return m_result;
    }

private:
    SphinxDecoder& m_decoder;
    const MeetingNotes::Speaker m_speaker;
    QList<MeetingNotes::Segment> m_result;
    // Samples fed so far, and where the decoder first heard speech in the open utterance. The
    // decoder drops the silence it skips from its frame count, so its word frames give lengths,
    // not places.
    std::size_t m_at = 0;
    std::optional<std::size_t> m_onset;
};

} // namespace

SphinxTrackTranscriber::SphinxTrackTranscriber(QString modelFolder, const QString& modulePath)
    : m_decoders(std::move(modelFolder), modulePath)
{
}

QList<MeetingNotes::Segment> SphinxTrackTranscriber::segments(
    const QString& file, MeetingNotes::Speaker speaker, const std::function<bool()>& cancelled)
{
    PcmReader reader(file);
    const std::unique_ptr<SphinxDecoder> decoder = m_decoders.open();
    Utterances utterances(*decoder, speaker);
    // What was read and not yet fed: the resampler's pieces are not exactly a tenth of a second.
    std::vector<std::int16_t> pending;
    for (std::vector<std::int16_t> piece = reader.next(); !piece.empty(); piece = reader.next()) {
        if (cancelled && cancelled())
            throw Cancelled {};
        pending.insert(pending.end(), piece.begin(), piece.end());
        std::size_t fed = 0;
        for (; pending.size() - fed >= chunkSamples; fed += chunkSamples)
            utterances.feed(pending.data() + fed, chunkSamples);
        pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(fed));
    }
    if (!pending.empty())
        utterances.feed(pending.data(), pending.size());
    return utterances.finish();
}

} // namespace platform
