#pragma once

namespace platform {

// Starting this program when the user logs in.
class LoginItem {
public:
    virtual ~LoginItem() = default;

    // True when the registration exists and starts this very program.
    virtual bool isEnabled() const = 0;
    // Both throw std::runtime_error with a readable message when the change cannot be made.
    virtual void registerItem() = 0;
    virtual void unregisterItem() = 0;
};

} // namespace platform
