#pragma once

#include "Platform/PermissionProbe.h"

namespace platform {

// Answers what the test set; switching accessibility on works while there is a bus.
class FakePermissionProbe final : public PermissionProbe {
public:
    std::optional<QString> inputControl() override { return inputMissing; }
    Accessibility accessibility() override { return support; }
    bool enableAccessibility() override
    {
        ++enableRequests;
        if (support == Accessibility::missing)
            return false;
        support = Accessibility::on;
        return true;
    }
    std::optional<QString> microphone() override { return microphoneMissing; }

    std::optional<QString> inputMissing;
    Accessibility support = Accessibility::on;
    std::optional<QString> microphoneMissing;
    int enableRequests = 0;
};

} // namespace platform
