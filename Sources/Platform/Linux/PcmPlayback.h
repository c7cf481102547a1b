#pragma once

#include <QByteArray>

namespace platform {

// Plays mono 16-bit samples on the default audio output at full volume and returns at once;
// false when there is no output or it cannot take the format.
bool playPcm(const QByteArray& pcm16, int sampleRate);

} // namespace platform
