#pragma once

#include <stdexcept>

namespace platform {

// A key taken for this application. Destroying the grab gives the key back to the desktop;
// destroy it before the service that made it.
class KeyGrab {
public:
    virtual ~KeyGrab() = default;
};

// A key could not be taken: another program holds it, or the keyboard has no such key.
// what() is a sentence for the user.
class KeyGrabError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
