#pragma once

#include "Platform/ProcessSignals.h"

#include <QList>
#include <QSet>

#include <unistd.h>

namespace platform {

// Records the signals; `foreign` are other users' processes, refused like this process and pid 1.
class FakeProcessSignals final : public ProcessSignals {
public:
    std::vector<pid_t> terminate(const std::vector<pid_t>& processes) override { return record(processes, terminated); }
    std::vector<pid_t> kill(const std::vector<pid_t>& processes) override { return record(processes, killed); }

    QList<pid_t> terminated;
    QList<pid_t> killed;
    QSet<pid_t> foreign;

private:
    std::vector<pid_t> record(const std::vector<pid_t>& processes, QList<pid_t>& into)
    {
        std::vector<pid_t> sent;
        for (const pid_t pid : processes) {
            if (pid > 1 && pid != getpid() && !foreign.contains(pid)) {
                into << pid;
                sent.push_back(pid);
            }
        }
        return sent;
    }
};

} // namespace platform
