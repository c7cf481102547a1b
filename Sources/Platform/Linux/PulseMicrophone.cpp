#include "Platform/Linux/PulseMicrophone.h"

#include "Platform/Linux/PulseAudioInput.h"
#include "Platform/Linux/PulseConnection.h"

namespace platform {

PulseMicrophone::PulseMicrophone(std::shared_ptr<PulseConnection> connection)
    : m_connection(std::move(connection))
{
}

std::unique_ptr<AudioInput> PulseMicrophone::makeInput()
{
    return std::make_unique<PulseAudioInput>(m_connection);
}

bool PulseMicrophone::requestAccess()
{
    const PulseConnection::State state = m_connection->state();
    return state.server == PulseConnection::Server::connecting || state.microphone.has_value();
}

} // namespace platform
