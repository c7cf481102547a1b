#pragma once

#include "Platform/RunningApplication.h"

#include <QString>

#include <optional>
#include <utility>

namespace platform {

class DesktopEntries;

// What a window says about the application behind it.
struct WindowFacts {
    pid_t processIdentifier = 0;
    std::optional<QString> gtkApplicationId;
    std::optional<std::pair<QString, QString>> windowClass; // WM_CLASS (instance, class)
    bool regular = false;
};

// What the window's process says, as read under /proc.
struct ProcessFacts {
    // The desktop entry it was launched from, by GIO's launch variables of the process itself.
    std::optional<QString> launchedDesktopId;
    std::optional<QString> executable;
};

// Turns a window's facts into the application's identity: the desktop entry named by the
// window's GTK application id, by the GIO launch variables of its process, or matched by WM_CLASS;
// failing those, the lower-cased window class with the executable as its path.
class ApplicationResolver {
public:
    explicit ApplicationResolver(const DesktopEntries& entries);

    // What `procFolder` holds of the process. Reading another process's environment can wait on
    // that process, so callers read it on a worker.
    static ProcessFacts processFacts(pid_t pid, const QString& procFolder = QStringLiteral("/proc"));
    // From memory alone.
    RunningApplication resolve(const WindowFacts& window, const ProcessFacts& process) const;

private:
    const DesktopEntries& m_entries;
};

} // namespace platform
