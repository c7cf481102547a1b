#pragma once

#include "Support/ChildProcess.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// A top-level window of its own process (TestWindow.py) with the WM_CLASS and properties the
// test asks for; constructed once the window manager manages it.
class TestWindow {
public:
    // Whether this thread's event loop turns while the window manager takes the window on.
    enum class EventLoop { turns, held };

    explicit TestWindow(const QString& instance, const QString& windowClass, const QStringList& options = {},
        EventLoop eventLoop = EventLoop::turns);

    unsigned long id() const { return m_id; }
    pid_t pid() const { return m_process.pid(); }
    // Makes it the active window through the window manager, as a click would.
    void activate() const;
    // Whether its process has ended (gone, or a zombie waiting to be reaped).
    bool hasExited() const;

private:
    ChildProcess m_process;
    unsigned long m_id = 0;
};

} // namespace testsupport
