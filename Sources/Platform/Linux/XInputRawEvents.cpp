#include "Platform/Linux/XInputRawEvents.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform {

XInputRawEvents::XInputRawEvents(Display* display)
    : m_display(display)
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    // Before 2.1, raw events stop at another client's grab: a watch would miss what it waits for.
    if (m_display && XQueryExtension(m_display, "XInputExtension", &opcode, &event, &error)
        && XIQueryVersion(m_display, &major, &minor) == Success && (major > 2 || minor >= 1))
        m_opcode = opcode;
}

void XInputRawEvents::select(const std::vector<int>& types) const
{
    if (!isAvailable())
        return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    for (const int type : types)
        XISetMask(bits, type);
    XIEventMask mask {XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
    XFlush(m_display);
}

void XInputRawEvents::read(XEvent& event, const std::function<void(int, int)>& handle) const
{
    XGenericEventCookie* cookie = &event.xcookie;
    if (!isAvailable() || cookie->type != GenericEvent || cookie->extension != m_opcode
        || !XGetEventData(m_display, cookie))
        return;
    handle(cookie->evtype, static_cast<const XIRawEvent*>(cookie->data)->detail);
    XFreeEventData(m_display, cookie);
}

} // namespace platform
