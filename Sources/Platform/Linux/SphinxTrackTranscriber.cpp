#include "Platform/Linux/SphinxTrackTranscriber.h"

#include "OstrelCore/Services/Speech/PcmResampler.h"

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

QList<MeetingNotes::Segment> transcribe(
    SphinxDecoder& decoder, const std::vector<std::int16_t>& samples, MeetingNotes::Speaker speaker)
{
    QList<MeetingNotes::Segment> result;
    // Where the decoder first heard speech in the open utterance. The decoder drops the silence
    // it skips from its frame count, so its word frames give lengths, not places.
    std::optional<std::size_t> onset;
    decoder.startUtterance();
    for (std::size_t at = 0; at < samples.size(); at += chunkSamples) {
        const std::size_t count = std::min(chunkSamples, samples.size() - at);
        const bool inSpeech = decoder.process(samples.data() + at, count);
        if (inSpeech && !onset)
            onset = at;
        if (onset && !inSpeech) {
            decoder.endUtterance();
            collect(decoder, double(*onset) / transcriberRate, speaker, result);
            onset.reset();
            decoder.startUtterance();
        }
    }
    decoder.endUtterance();
    if (onset)
        collect(decoder, double(*onset) / transcriberRate, speaker, result);
    return result;
}

} // namespace

SphinxTrackTranscriber::SphinxTrackTranscriber(QString modelFolder, const QString& modulePath)
    : m_decoders(std::move(modelFolder), modulePath)
{
}

QList<MeetingNotes::Segment> SphinxTrackTranscriber::segments(const QString& file, MeetingNotes::Speaker speaker)
{
    const std::vector<std::int16_t> samples = readPcm(file);
    return transcribe(*m_decoders.open(), samples, speaker);
}

} // namespace platform
