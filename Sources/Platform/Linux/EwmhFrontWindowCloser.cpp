#include "Platform/Linux/EwmhFrontWindowCloser.h"

#include <X11/X.h>
#include <X11/Xatom.h>

namespace platform {

EwmhFrontWindowCloser::EwmhFrontWindowCloser(const QByteArray& displayName)
    : m_display(displayName)
{
}

bool EwmhFrontWindowCloser::closeFrontWindow()
{
    if (!m_display.isOpen())
        return false;
    const std::optional<unsigned long> active = m_display.item(m_display.root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (!active || *active == None)
        return false;
    // Source indication 2: a pager or task bar acting for the user.
    m_display.sendToRoot(*active, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
    return true;
}

} // namespace platform
