#include "OstrelCore/Speech/WAV.h"

#include <QtEndian>

namespace ostrel::WAV {

namespace {

template <typename Unsigned>
void appendLittleEndian(QByteArray& out, Unsigned value)
{
    char bytes[sizeof(Unsigned)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

} // namespace

QByteArray encode(const QByteArray& pcm16, int sampleRate)
{
    constexpr quint16 channels = 1;
    constexpr quint16 bytesPerFrame = 2;
    const auto dataSize = static_cast<quint32>(pcm16.size());
    const auto rate = static_cast<quint32>(sampleRate);

    QByteArray wav;
    wav.reserve(44 + pcm16.size());
    wav.append("RIFF");
    appendLittleEndian<quint32>(wav, dataSize + 36);
    wav.append("WAVE");
    wav.append("fmt ");
    appendLittleEndian<quint32>(wav, 16);
    appendLittleEndian<quint16>(wav, 1); // PCM
    appendLittleEndian<quint16>(wav, channels);
    appendLittleEndian<quint32>(wav, rate);
    appendLittleEndian<quint32>(wav, rate * bytesPerFrame);
    appendLittleEndian<quint16>(wav, bytesPerFrame);
    appendLittleEndian<quint16>(wav, 16); // bits per sample
    wav.append("data");
    appendLittleEndian<quint32>(wav, dataSize);
    wav.append(pcm16);
    return wav;
}

} // namespace ostrel::WAV
