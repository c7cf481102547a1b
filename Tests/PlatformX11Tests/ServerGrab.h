#pragma once

#include "Platform/Linux/X11Display.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Another client holds the X server grabbed for `hold`, then lets it go: while it holds it, the
// server answers no one else, so a question that needs an answer is answered only after `released()`.
// What `meanwhile` does over the grabbing connection is seen by the others as it happens.
class ServerGrab {
public:
    explicit ServerGrab(
        std::chrono::milliseconds hold, const std::function<void(const platform::X11Display&)>& meanwhile = {});
    ~ServerGrab();
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

    bool released() const { return m_released; }

private:
    platform::X11Display m_display;
    std::atomic<bool> m_released = false;
    std::thread m_thread;
};
