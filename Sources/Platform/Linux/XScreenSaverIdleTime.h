#pragma once

#include "Platform/IdleTime.h"
#include "Platform/Linux/X11Display.h"

namespace platform {

// The X server's own count of time since the last keyboard or pointer event.
class XScreenSaverIdleTime final : public IdleTime {
public:
    explicit XScreenSaverIdleTime(const QByteArray& displayName = {});

    double secondsSinceLastInput() const override;

private:
    X11Display m_display;
    bool m_available = false;
};

} // namespace platform
