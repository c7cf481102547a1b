#include "Support/ChildProcess.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

ChildProcess::ChildProcess(
    const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment, const std::string& errorLog)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // Its own process group, so that ending it ends anything it started; and it goes with the
        // test process even when that one crashes before its destructors run.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(fds[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(errorLog.empty() ? devNull : open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644), STDERR_FILENO);
        dup2(devNull, STDIN_FILENO);
        // The services started here are the desktop's own programs: a sanitizer runtime that a
        // sanitized test preloads for the programs that load our libraries is not for them.
        unsetenv("LD_PRELOAD");
        for (const auto& assignment : extraEnvironment)
            putenv(strdup(assignment.c_str()));
        std::vector<char*> args;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    m_stdout = fds[0];
}

ChildProcess::~ChildProcess()
{
    if (m_stdout >= 0)
        close(m_stdout);
    if (m_pid > 0) {
        kill(-m_pid, SIGTERM);
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return;
            usleep(10000);
        }
        kill(-m_pid, SIGKILL);
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::string ChildProcess::readLine(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const auto newline = m_buffer.find('\n'); newline != std::string::npos) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return line;
        }
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                  .count();
        if (left <= 0)
            throw std::runtime_error("no line from the child process in time");
        pollfd pfd {m_stdout, POLLIN, 0};
        if (poll(&pfd, 1, static_cast<int>(left)) <= 0)
            continue;
        char chunk[256];
        const ssize_t n = read(m_stdout, chunk, sizeof chunk);
        if (n <= 0)
            throw std::runtime_error("the child process closed its output");
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

QProcessEnvironment desktopProgramEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    return environment;
}

bool processEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state follows the command name in parentheses: "1234 (python3) Z ...".
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

std::unique_ptr<ChildProcess> startThisTest(const std::string& filter, std::vector<std::string> extraEnvironment)
{
    return std::make_unique<ChildProcess>(
        std::vector<std::string> {"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=" + filter},
        std::move(extraEnvironment));
}

ThisTestRun runThisTest(const std::string& filter, std::vector<std::string> extraEnvironment)
{
    const std::unique_ptr<ChildProcess> peer = startThisTest(filter, std::move(extraEnvironment));
    ThisTestRun run;
    std::string line;
    do {
        line = peer->readLine(120000);
        run.log += line + "\n";
    } while (line.rfind("[  PASSED  ]", 0) != 0 && line.rfind("[  FAILED  ]", 0) != 0);
    run.passed = line.rfind("[  PASSED  ]", 0) == 0;
    return run;
}

} // namespace testsupport
