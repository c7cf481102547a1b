#pragma once

#include "Platform/PermissionProbe.h"

#include <atomic>
#include <functional>

namespace platform {

// Answers what the test set; switching accessibility on works while there is a bus. It is asked on
// the permissions' probe thread while a test sets it on its own.
class FakePermissionProbe final : public PermissionProbe {
public:
    std::optional<QString> inputControl() override { return inputMissing; }
    Accessibility accessibility() override
    {
        const Accessibility answer = support;
        ++readings;
        if (whileReading)
            whileReading();
        return answer;
    }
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
    std::atomic<Accessibility> support = Accessibility::on;
    std::optional<QString> microphoneMissing;
    std::atomic<int> enableRequests = 0;
    // How often accessibility was asked, and what runs each time, as a slow bus would.
    std::atomic<int> readings = 0;
    std::function<void()> whileReading;
};

} // namespace platform
