#include "Platform/OwnedChild.h"

#include <QProcess>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

void endWithTavrin(QProcess& process)
{
    const pid_t tavrin = ::getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([tavrin] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != tavrin)
            ::_exit(1);
    });
}

} // namespace platform
