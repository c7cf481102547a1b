#include "Platform/Linux/PulseOutputVolume.h"

#include "Platform/Linux/PulseConnection.h"

#include <algorithm>

namespace platform {

PulseOutputVolume::PulseOutputVolume(std::shared_ptr<PulseConnection> connection)
    : m_connection(std::move(connection))
{
}

std::optional<float> PulseOutputVolume::volume()
{
    const auto output = m_connection->state().output;
    if (!output)
        return std::nullopt;
    return std::min(1.0f, float(pa_cvolume_max(&output->volume)) / float(PA_VOLUME_NORM));
}

bool PulseOutputVolume::isMuted()
{
    const auto output = m_connection->state().output;
    return output && output->muted;
}

bool PulseOutputVolume::setVolume(float volume)
{
    const auto output = m_connection->state().output;
    if (!output)
        return false;
    pa_cvolume channels = output->volume;
    const float level = std::clamp(volume, 0.0f, 1.0f);
    pa_cvolume_scale(&channels, pa_volume_t(level * float(PA_VOLUME_NORM) + 0.5f));
    return m_connection->setOutputVolume(channels);
}

bool PulseOutputVolume::setMuted(bool muted)
{
    return m_connection->setOutputMuted(muted);
}

} // namespace platform
