#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace monitortest {

QByteArray runInChild(const std::function<QByteArray()>& work)
{
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const QByteArray answer = work();
        const bool written
            = write(channel[1], answer.constData(), static_cast<std::size_t>(answer.size())) == answer.size();
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, count);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
    return answer;
}

QByteArray runUnprivileged(const std::function<QByteArray()>& work)
{
    if (geteuid() != 0)
        return work();
    constexpr uid_t nobody = 65534;
    return runInChild([&] {
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(2);
        return work();
    });
}

} // namespace monitortest
