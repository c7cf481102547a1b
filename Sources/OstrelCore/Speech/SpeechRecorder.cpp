#include "OstrelCore/Speech/SpeechRecorder.h"

#include "OstrelCore/Speech/AudioBuffer.h"
#include "OstrelCore/Speech/PcmResampler.h"
#include "OstrelCore/Speech/WAV.h"

#include <QtEndian>

namespace ostrel {

SpeechRecorder::SpeechRecorder() = default;
SpeechRecorder::~SpeechRecorder() = default;

void SpeechRecorder::feed(const AudioBuffer& buffer)
{
    const std::lock_guard guard(m_lock);
    if (m_samples.size() >= maxBytes || !buffer.format.isUsable())
        return;
    if (!m_converter || m_converter->input() != buffer.format)
        m_converter = std::make_unique<PcmResampler>(buffer.format, sampleRate);
    const std::vector<std::int16_t> converted = m_converter->convert(buffer);
    const qsizetype start = m_samples.size();
    m_samples.resize(start + qsizetype(converted.size()) * 2);
    qToLittleEndian<qint16>(converted.data(), qsizetype(converted.size()), m_samples.data() + start);
}

std::optional<QByteArray> SpeechRecorder::takeWAV()
{
    const std::lock_guard guard(m_lock);
    return wav(std::exchange(m_samples, QByteArray()));
}

std::optional<QByteArray> SpeechRecorder::wav(const QByteArray& samples)
{
    if (samples.size() <= minimumBytes)
        return std::nullopt;
    return WAV::encode(samples, sampleRate);
}

} // namespace ostrel
