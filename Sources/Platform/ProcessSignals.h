#pragma once

#include <vector>

#include <sys/types.h>

namespace platform {

// Ends other programs' processes. Only processes of this user are signalled, never this process
// and never pid 1 or below; the others are left alone and not reported.
class ProcessSignals {
public:
    virtual ~ProcessSignals() = default;

    // Asks each process to end (SIGTERM); answers those that were asked.
    virtual std::vector<pid_t> terminate(const std::vector<pid_t>& processes) = 0;
    // Ends each process at once (SIGKILL); answers those that were signalled.
    virtual std::vector<pid_t> kill(const std::vector<pid_t>& processes) = 0;
};

} // namespace platform
