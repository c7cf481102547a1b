#pragma once

#include "Platform/PermissionProbe.h"

#include <memory>

namespace platform {

class PulseConnection;

// Asks the X server for its extensions and the session bus for the accessibility bus launcher
// afresh at every call; the microphone is read from the shared sound-server connection's last
// answer, without a round trip.
class LinuxPermissionProbe final : public PermissionProbe {
public:
    explicit LinuxPermissionProbe(std::shared_ptr<PulseConnection> sound);

    std::optional<QString> inputControl() override;
    Accessibility accessibility() override;
    bool enableAccessibility() override;
    std::optional<QString> microphone() override;

private:
    std::shared_ptr<PulseConnection> m_sound;
};

} // namespace platform
