#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

#include <QFile>
#include <QString>
#include <QtEndian>

#include <vector>

// A 16 kHz mono 16-bit WAV file with the plain 44-byte header, cut into the 4096-frame float
// buffers a microphone capture delivers. Header-only: only areas that link the core use it.
inline std::vector<ostrel::AudioBuffer> wavBuffers(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll().mid(44);
    const qsizetype samples = bytes.size() / 2;
    std::vector<ostrel::AudioBuffer> buffers;
    for (qsizetype start = 0; start < samples; start += 4096) {
        ostrel::AudioBuffer buffer {{16'000, 1}, {}};
        for (qsizetype i = start; i < std::min(samples, start + 4096); ++i)
            buffer.samples.push_back(float(qFromLittleEndian<qint16>(bytes.constData() + 2 * i)) / 32768.0f);
        buffers.push_back(std::move(buffer));
    }
    return buffers;
}
