#pragma once

namespace platform {

// Closes the active window the way its title bar's close button does, so the application can
// still ask about unsaved work. Never a keystroke: Ctrl+W means something else in a terminal.
class FrontWindowCloser {
public:
    virtual ~FrontWindowCloser() = default;
    // False when no window is active or the request could not be sent.
    virtual bool closeFrontWindow() = 0;
};

} // namespace platform
