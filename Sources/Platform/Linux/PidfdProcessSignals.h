#pragma once

#include "Platform/ProcessSignals.h"

namespace platform {

// Signals through a pidfd opened after the process was checked, and checked again once open, so
// that a process id reused meanwhile by another program is never signalled.
class PidfdProcessSignals final : public ProcessSignals {
public:
    std::vector<pid_t> terminate(const std::vector<pid_t>& processes) override;
    std::vector<pid_t> kill(const std::vector<pid_t>& processes) override;

private:
    static std::vector<pid_t> send(const std::vector<pid_t>& processes, int signal);
};

} // namespace platform
