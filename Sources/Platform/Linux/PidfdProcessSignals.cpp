#include "Platform/Linux/PidfdProcessSignals.h"

#include "Platform/Linux/ProcessTable.h"

#include <QByteArray>
#include <QList>

#include <optional>

#include <csignal>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Who owns the process and when it started (clock ticks since boot): together they tell one
// process from a later one that got the same id.
struct Identity {
    uid_t owner = 0;
    QByteArray started;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identity(pid_t pid)
{
    const QByteArray folder = "/proc/" + QByteArray::number(pid);
    struct stat info { };
    if (::stat(folder.constData(), &info) != 0)
        return std::nullopt;
    // The start time is the 22nd field, the 20th after the command name.
    const std::optional<QList<QByteArray>> fields = ProcessTable::statFields(pid);
    if (!fields || fields->size() < 20)
        return std::nullopt;
    return Identity {info.st_uid, fields->at(19)};
}

} // namespace

std::vector<pid_t> PidfdProcessSignals::send(const std::vector<pid_t>& processes, int signal)
{
    std::vector<pid_t> sent;
    for (const pid_t pid : processes) {
        if (pid <= 1 || pid == getpid())
            continue;
        const std::optional<Identity> before = identity(pid);
        if (!before || before->owner != getuid())
            continue;
        // Through the system calls: the C library header declares them without C linkage for C++.
        const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (fd < 0)
            continue;
        if (identity(pid) == before && syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0) == 0)
            sent.push_back(pid);
        close(fd);
    }
    return sent;
}

std::vector<pid_t> PidfdProcessSignals::terminate(const std::vector<pid_t>& processes)
{
    return send(processes, SIGTERM);
}

std::vector<pid_t> PidfdProcessSignals::kill(const std::vector<pid_t>& processes)
{
    return send(processes, SIGKILL);
}

} // namespace platform
