#pragma once

#include "Platform/PermissionProbe.h"

#include <memory>

namespace platform {

class PulseConnection;

// Asks the X server for its extensions, the session bus for the accessibility bus launcher and
// PulseAudio for its default source, afresh at every call; the sound server's answer is the
// connection's last word.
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
