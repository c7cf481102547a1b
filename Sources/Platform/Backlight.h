#pragma once

#include <optional>

namespace platform {

// The brightness of the built-in display's backlight. Desktop monitors and virtual machines
// have none: then the level is absent and writes fail.
class Backlight {
public:
    virtual ~Backlight() = default;

    // From 0 to 1.
    virtual std::optional<float> level() = 0;
    // Clamps to 0…1; true when the change went to a panel the system has.
    virtual bool setLevel(float level) = 0;
};

} // namespace platform
