#pragma once

namespace platform {

// The registration that starts this program when the user logs in, as the desktop keeps it on the
// disk. Every call may wait on the disk: the login item makes them on its own thread, one at a time.
class LoginRegistration {
public:
    virtual ~LoginRegistration() = default;

    // True when the registration exists and starts this very program.
    virtual bool isEnabled() const = 0;
    // Both throw std::runtime_error with a readable message when the change cannot be made.
    virtual void registerItem() = 0;
    virtual void unregisterItem() = 0;
};

} // namespace platform
