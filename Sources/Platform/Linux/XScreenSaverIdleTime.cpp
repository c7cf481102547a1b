#include "Platform/Linux/XScreenSaverIdleTime.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

XScreenSaverIdleTime::XScreenSaverIdleTime(const QByteArray& displayName)
    : m_connection(displayName)
    , m_input(m_connection.display())
{
    int eventBase = 0;
    int errorBase = 0;
    m_available = m_connection.isOpen() && XScreenSaverQueryExtension(m_connection.display(), &eventBase, &errorBase);
    m_connection.setEventHandler([this](XEvent& event) {
        m_input.read(event, [this](int, int) {
            // Any input: the answer kept is out of date, and further input is of no interest until
            // the next question.
            if (m_reading) {
                m_reading.reset();
                m_input.select({});
            }
        });
    });
}

double XScreenSaverIdleTime::secondsSinceLastInput() const
{
    if (!m_available)
        return 0;
    Display* display = m_connection.display();
    // Input read from the socket but not handled yet makes the kept answer out of date now.
    if (m_reading && XEventsQueued(display, QueuedAfterReading) > 0)
        m_connection.dispatchPending();
    if (m_reading)
        return m_reading->seconds + double(m_reading->since.nsecsElapsed()) / 1e9;
    // Selected before the question: input the answer does not count yet arrives as an event.
    const bool watched = m_input.isAvailable();
    if (watched)
        m_input.select({XI_RawKeyPress, XI_RawButtonPress, XI_RawMotion});
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return 0;
    double seconds = 0;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        seconds = static_cast<double>(info->idle) / 1000.0;
    XFree(info);
    if (watched) {
        m_reading = Reading {seconds, {}};
        m_reading->since.start();
    }
    return seconds;
}

} // namespace platform
