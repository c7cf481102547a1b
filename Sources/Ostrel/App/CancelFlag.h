#pragma once

#include <mutex>

namespace ostrel {

// Cancels a background storage scan: the main thread sets it once, the scanning task polls it.
// Shared between the two through a shared pointer.
class CancelFlag {
public:
    void cancel()
    {
        std::lock_guard guard(m_lock);
        m_value = true;
    }
    bool isCancelled() const
    {
        std::lock_guard guard(m_lock);
        return m_value;
    }

private:
    mutable std::mutex m_lock;
    bool m_value = false;
};

} // namespace ostrel
