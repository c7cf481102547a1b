#pragma once

#include "Support/ChildProcess.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Openbox managing the test's private X server, started once for the whole executable.
class WindowManager {
public:
    static void start();
    static void stop();

private:
    static std::unique_ptr<ChildProcess> s_openbox;
};

// A top-level window of its own process with the WM_CLASS and properties the test asks for.
class TestWindow {
public:
    explicit TestWindow(const QString& instance, const QString& windowClass, const QStringList& options = {});

    unsigned long id() const { return m_id; }
    pid_t pid() const { return m_process.pid(); }
    // Makes it the active window through the window manager, as a click would.
    void activate() const;

private:
    ChildProcess m_process;
    unsigned long m_id = 0;
};

// Runs a command to its end (xdotool and the like); true when it exits with status 0.
bool run(const std::vector<std::string>& argv);
// Whether the process has ended (gone, or a zombie waiting to be reaped).
bool hasExited(pid_t pid);

} // namespace testsupport
