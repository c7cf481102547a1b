#pragma once

#include "Platform/SystemSound.h"

namespace platform {

// Plays the synthesised alert sounds on the default audio output.
class AudioSystemSound final : public SystemSound {
public:
    bool play(const QString& name) override;
    bool playPcm(const QByteArray& pcm16, int sampleRate) override;
};

} // namespace platform
