#pragma once

#include "OstrelCore/Database/DatabaseManager.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace testsupport {

// Holds the store's writer lock on a thread of its own, as a long clipboard write or a
// checkpoint's catch-up does, until released (or, so that a regression fails instead of hanging,
// until a minute has passed).
class WriterLockHolder {
public:
    explicit WriterLockHolder(ostrel::DatabaseManager& db)
    {
        std::promise<void> holding;
        std::future<void> held = holding.get_future();
        m_thread = std::thread([&db, this, holding = std::move(holding)]() mutable {
            db.write([&](ostrel::Connection&) {
                holding.set_value();
                if (m_release.get_future().wait_for(std::chrono::minutes(1)) == std::future_status::timeout)
                    m_gaveUp = true;
            });
        });
        held.wait();
    }
    ~WriterLockHolder() { release(); }

    void release()
    {
        if (!m_thread.joinable())
            return;
        m_release.set_value();
        m_thread.join();
    }
    // The lock was let go before release(): whoever waited for it waited all that time.
    bool gaveUp() const { return m_gaveUp; }

private:
    std::promise<void> m_release;
    std::atomic<bool> m_gaveUp = false;
    std::thread m_thread;
};

} // namespace testsupport
