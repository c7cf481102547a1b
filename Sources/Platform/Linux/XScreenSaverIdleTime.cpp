#include "Platform/Linux/XScreenSaverIdleTime.h"

#include <X11/extensions/scrnsaver.h>

namespace platform {

XScreenSaverIdleTime::XScreenSaverIdleTime(const QByteArray& displayName)
    : m_display(displayName)
{
    int eventBase = 0;
    int errorBase = 0;
    m_available = m_display.isOpen() && XScreenSaverQueryExtension(m_display.get(), &eventBase, &errorBase);
}

double XScreenSaverIdleTime::secondsSinceLastInput() const
{
    if (!m_available)
        return 0;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return 0;
    double seconds = 0;
    if (XScreenSaverQueryInfo(m_display.get(), m_display.root(), info))
        seconds = static_cast<double>(info->idle) / 1000.0;
    XFree(info);
    return seconds;
}

} // namespace platform
