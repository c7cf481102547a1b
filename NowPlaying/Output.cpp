#include "Output.h"

#include <cerrno>
#include <chrono>
#include <string>

#include <unistd.h>

namespace tunewire {

void Output::writeLine(std::string_view text)
{
    std::string line(text);
    line.push_back('\n');
    const std::lock_guard lock(m_mutex);
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest.remove_prefix(static_cast<size_t>(written));
    }
}

void Output::exitProcess(int status)
{
    [[maybe_unused]] const bool betweenLines = m_mutex.try_lock_for(std::chrono::milliseconds(500));
    // _exit, not exit: static destructors must not run while the event loop still uses them.
    ::_exit(status);
}

} // namespace tunewire
