#pragma once

#include <QProcessEnvironment>

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// A service process a test starts for itself and ends when it goes out of scope.
// Its standard output is a pipe the test reads; standard error is appended to `errorLog`, or goes
// to /dev/null without one.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment = {},
        const std::string& errorLog = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The first line the process prints, without its newline; throws when none arrives in time.
    std::string readLine(int timeoutMs = 10000);
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
    std::string m_buffer;
};

// This test executable run again as another application: only the tests `filter` names (disabled
// ones included, so a peer's entry point is a DISABLED_ test), with `extraEnvironment` added.
std::unique_ptr<ChildProcess> startThisTest(const std::string& filter, std::vector<std::string> extraEnvironment = {});

// The tests `filter` names run to their end as startThisTest() starts them: whether they passed,
// and what they printed.
struct ThisTestRun {
    bool passed = false;
    std::string log;
};
ThisTestRun runThisTest(const std::string& filter, std::vector<std::string> extraEnvironment = {});

// The environment for a desktop program a test runs itself (a client of the sound server or the
// keyring): this process's, without the sanitizer runtime that sanitized tests preload for the
// programs that load our libraries. Preloaded, those clients hang.
QProcessEnvironment desktopProgramEnvironment();

// Whether the process has ended: gone, or a zombie waiting for its parent to collect it.
bool processEnded(pid_t pid);

} // namespace testsupport
