#pragma once

#include <QByteArray>

namespace ostrel::WAV {

// A WAV file of 16-bit little-endian mono samples: the 44-byte header, then `pcm16` unchanged.
QByteArray encode(const QByteArray& pcm16, int sampleRate);

} // namespace ostrel::WAV
