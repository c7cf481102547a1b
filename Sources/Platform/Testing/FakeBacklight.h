#pragma once

#include "Platform/Backlight.h"

#include <algorithm>

namespace platform {

// A backlight whose level a test sets; absent by default, as on a desktop or in a VM.
class FakeBacklight final : public Backlight {
public:
    std::optional<float> level() override { return current; }

    bool setLevel(float level) override
    {
        if (!current)
            return false;
        current = std::clamp(level, 0.0f, 1.0f);
        return true;
    }

    std::optional<float> current;
};

} // namespace platform
