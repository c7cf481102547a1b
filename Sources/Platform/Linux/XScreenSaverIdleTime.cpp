#include "Platform/Linux/XScreenSaverIdleTime.h"

#include "Platform/BackgroundPool.h"
#include "Platform/WhenReady.h"

#include <QtConcurrent/QtConcurrentRun>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

struct XScreenSaverIdleTime::Opening {
    std::shared_ptr<X11Display> display;
    // Set once the server is known to count idle time.
    std::optional<XInputRawEvents> input;
    std::optional<Reading> reading;
};

XScreenSaverIdleTime::XScreenSaverIdleTime(const QByteArray& displayName)
{
    whenReady(QtConcurrent::run(backgroundPool(),
                  [displayName] {
                      Opening opening {std::make_shared<X11Display>(displayName), std::nullopt, std::nullopt};
                      Display* display = opening.display->get();
                      int eventBase = 0;
                      int errorBase = 0;
                      if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase))
                          return opening;
                      opening.input.emplace(display);
                      ask(display, *opening.input, opening.reading);
                      return opening;
                  }),
        &m_lifetime, [this](const Opening& opening) { opened(opening); });
}

void XScreenSaverIdleTime::opened(const Opening& opening)
{
    if (!opening.input)
        return;
    m_connection = std::make_unique<X11Connection>(opening.display);
    m_input = opening.input;
    m_reading = opening.reading;
    m_connection->setEventHandler([this](XEvent& event) {
        m_input->read(event, [this](int, int) {
            // Any input: the answer kept is out of date, and further input is of no interest until
            // the next question.
            if (m_reading) {
                m_reading.reset();
                m_input->select({});
            }
        });
    });
}

double XScreenSaverIdleTime::ask(Display* display, const XInputRawEvents& input, std::optional<Reading>& kept)
{
    // Selected before the question: input the answer does not count yet arrives as an event.
    const bool watched = input.isAvailable();
    if (watched)
        input.select({XI_RawKeyPress, XI_RawButtonPress, XI_RawMotion});
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return 0;
    double seconds = 0;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        seconds = static_cast<double>(info->idle) / 1000.0;
    XFree(info);
    if (watched) {
        kept = Reading {seconds, {}};
        kept->since.start();
    }
    return seconds;
}

double XScreenSaverIdleTime::secondsSinceLastInput() const
{
    if (!m_connection)
        return 0;
    // Input read from the socket but not handled yet makes the kept answer out of date now.
    if (m_reading && XEventsQueued(m_connection->display(), QueuedAfterReading) > 0)
        m_connection->dispatchPending();
    if (m_reading)
        return m_reading->seconds + double(m_reading->since.nsecsElapsed()) / 1e9;
    return ask(m_connection->display(), *m_input, m_reading);
}

} // namespace platform
