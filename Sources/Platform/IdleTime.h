#pragma once

namespace platform {

// How long the user has left the keyboard and pointer alone.
class IdleTime {
public:
    virtual ~IdleTime() = default;

    // Seconds since the last input event of any kind; 0 whenever it cannot be known.
    virtual double secondsSinceLastInput() const = 0;
};

} // namespace platform
