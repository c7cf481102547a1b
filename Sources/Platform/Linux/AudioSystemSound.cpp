#include "Platform/Linux/AudioSystemSound.h"

#include "Platform/Linux/AlertSounds.h"
#include "Platform/Linux/PcmPlayback.h"

namespace platform {

bool AudioSystemSound::play(const QString& name)
{
    const std::optional<QByteArray> samples = AlertSounds::samples(name);
    return samples && playPcm(*samples, AlertSounds::kSampleRate);
}

bool AudioSystemSound::playPcm(const QByteArray& pcm16, int sampleRate)
{
    return platform::playPcm(pcm16, sampleRate);
}

} // namespace platform
