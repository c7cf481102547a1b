#pragma once

#include "Command.h"

#include <chrono>
#include <deque>
#include <mutex>

namespace tunewire {

// Hands commands from the reader thread to the event loop, which alone talks to the bus.
// The loop polls `fd()`, which turns readable whenever commands wait.
class CommandQueue {
public:
    struct Entry {
        Command command;
        std::chrono::steady_clock::time_point readAt;
    };

    CommandQueue();
    ~CommandQueue();
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    int fd() const { return m_eventFd; }
    void push(Entry entry);
    std::deque<Entry> takeAll();

private:
    std::mutex m_mutex;
    std::deque<Entry> m_entries;
    int m_eventFd;
};

} // namespace tunewire
