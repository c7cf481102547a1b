#include "PlatformX11Tests/ServerGrab.h"

#include <X11/Xlib.h>

ServerGrab::ServerGrab(
    std::chrono::milliseconds hold, const std::function<void(const platform::X11Display&)>& meanwhile)
{
    XGrabServer(m_display.get());
    if (meanwhile)
        meanwhile(m_display);
    XSync(m_display.get(), False);
    // The connection is the thread's from here on.
    m_thread = std::thread([this, hold] {
        std::this_thread::sleep_for(hold);
        m_released = true;
        XUngrabServer(m_display.get());
        XSync(m_display.get(), False);
    });
}

ServerGrab::~ServerGrab()
{
    m_thread.join();
}
