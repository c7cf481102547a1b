#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// One process as the process table reads it.
struct ProcessInfo {
    qint32 pid = 0;
    qint32 parentPid = 0;
    // The desktop-entry id of the application unit the process runs in; empty outside one.
    QString appScope;
    // The proportional memory of the process; nothing when it cannot be read (another user's
    // process) or the process has no memory of its own (a kernel thread).
    std::optional<quint64> bytes;

    bool operator==(const ProcessInfo&) const = default;
};

} // namespace ostrel
