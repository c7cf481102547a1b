#pragma once

#include "Platform/FrontWindowCloser.h"
#include "Platform/Linux/X11Display.h"

namespace platform {

// Asks the window manager to close _NET_ACTIVE_WINDOW with _NET_CLOSE_WINDOW.
class EwmhFrontWindowCloser final : public FrontWindowCloser {
public:
    explicit EwmhFrontWindowCloser(const QByteArray& displayName = {});
    bool closeFrontWindow() override;

private:
    X11Display m_display;
};

} // namespace platform
