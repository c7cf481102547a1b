#pragma once

#include <QString>

#include <optional>

namespace platform {

// What the desktop offers of what the application's permissions stand for. Linux asks the user
// for none of it: a service is there or it is not. Each answer is none when everything is there,
// else what is missing and how to get it, in words for the user.
class PermissionProbe {
public:
    virtual ~PermissionProbe() = default;

    // The X server takes synthetic keys (XTest) and reports every key press (XInput2).
    virtual std::optional<QString> inputControl() = 0;
    // Whether the desktop runs its accessibility bus and has its support switched on, so that
    // applications share their text fields.
    enum class Accessibility { missing, off, on };
    virtual Accessibility accessibility() = 0;
    // Switches the desktop's accessibility support on; false when there is no bus to ask.
    virtual bool enableAccessibility() = 0;
    // The sound server runs and has an input to record from.
    virtual std::optional<QString> microphone() = 0;
};

} // namespace platform
