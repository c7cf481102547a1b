#pragma once

#include <QByteArray>

#include <memory>

namespace platform {

class PulseConnection;

// Plays mono 16-bit samples on the default audio output at full volume and returns at once,
// without waiting for the sound server; false when the server is not there (or not yet connected)
// to take them. The first plays on the application's shared connection.
bool playPcm(const QByteArray& pcm16, int sampleRate);
bool playPcmOn(PulseConnection& connection, const QByteArray& pcm16, int sampleRate);

} // namespace platform
