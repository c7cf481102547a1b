#pragma once

#include "Platform/Linux/X11Display.h"

#include <QSet>

struct xcb_connection_t;

namespace platform {

// The windows on the root window at the moment this is made: asked over Qt's own connection to the
// server, which is open already, without waiting for the answer, so that a worker can later tell
// the windows that came since from those that were there. Without Qt on X nothing is known.
class X11StartWindows {
public:
    X11StartWindows();
    ~X11StartWindows();
    X11StartWindows(const X11StartWindows&) = delete;
    X11StartWindows& operator=(const X11StartWindows&) = delete;

    // Waits for the server's answer, so a worker calls it; the answer is taken once.
    std::optional<QSet<XWindow>> take();

private:
    xcb_connection_t* m_connection = nullptr;
    unsigned m_sequence = 0;
    bool m_taken = false;
};

} // namespace platform
