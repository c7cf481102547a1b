#include "Platform/Testing/FakeSystemSound.h"

#include "Platform/Linux/AlertSounds.h"

namespace platform {

bool FakeSystemSound::play(const QString& name)
{
    if (!AlertSounds::has(name))
        return false;
    played << name;
    return true;
}

bool FakeSystemSound::playPcm(const QByteArray& pcm16, int sampleRate)
{
    if (!clipsPlay || pcm16.isEmpty())
        return false;
    clips << sampleRate;
    return true;
}

} // namespace platform
