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

// Turns a window's facts into the application's identity: the desktop entry named by the
// window's GTK application id, by the GIO launch variables of its process, or matched by WM_CLASS;
// failing those, the lower-cased window class with the executable as its path.
class ApplicationResolver {
public:
    explicit ApplicationResolver(const DesktopEntries& entries, QString procFolder = QStringLiteral("/proc"));

    RunningApplication resolve(const WindowFacts& facts) const;

private:
    std::optional<QString> launchedDesktopId(pid_t pid) const;
    std::optional<QString> executable(pid_t pid) const;

    const DesktopEntries& m_entries;
    QString m_proc;
};

} // namespace platform
