#include "CommandQueue.h"

#include <cstdint>
#include <utility>

#include <sys/eventfd.h>
#include <unistd.h>

namespace tunewire {

CommandQueue::CommandQueue()
    : m_eventFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

CommandQueue::~CommandQueue()
{
    if (m_eventFd >= 0)
        ::close(m_eventFd);
}

void CommandQueue::push(Entry entry)
{
    {
        const std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_eventFd, &one, sizeof one);
}

std::deque<CommandQueue::Entry> CommandQueue::takeAll()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_eventFd, &count, sizeof count);
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_entries, {});
}

} // namespace tunewire
