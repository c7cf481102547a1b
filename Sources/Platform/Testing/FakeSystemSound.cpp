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

} // namespace platform
