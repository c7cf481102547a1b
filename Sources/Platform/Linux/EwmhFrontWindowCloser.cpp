#include "Platform/Linux/EwmhFrontWindowCloser.h"

namespace platform {

EwmhFrontWindowCloser::EwmhFrontWindowCloser(const QByteArray& displayName)
    : m_display(displayName)
{
}

bool EwmhFrontWindowCloser::closeFrontWindow()
{
    if (!m_display.isOpen())
        return false;
    const std::optional<XWindow> active = m_display.activeWindow();
    if (!active)
        return false;
    m_display.requestClose(*active);
    return true;
}

} // namespace platform
