#pragma once

#include "Platform/PermissionProbe.h"

namespace platform {

// Asks the X server for its extensions, the session bus for the accessibility bus launcher and
// PulseAudio for its default source, afresh at every call.
class LinuxPermissionProbe final : public PermissionProbe {
public:
    std::optional<QString> inputControl() override;
    Accessibility accessibility() override;
    bool enableAccessibility() override;
    std::optional<QString> microphone() override;
};

} // namespace platform
