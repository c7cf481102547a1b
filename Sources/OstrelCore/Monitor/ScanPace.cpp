#include "OstrelCore/Monitor/ScanPace.h"

#include <thread>
#include <utility>

namespace ostrel {

ScanPace::ScanPace(bool gentle, std::function<bool()> isCancelled, Sleep sleep)
    : m_gentle(gentle)
    , m_isCancelled(std::move(isCancelled))
    , m_sleep(std::move(sleep))
{
}

bool ScanPace::step()
{
    ++m_entries;
    if (m_entries % cancelCheckInterval == 0 && m_isCancelled())
        return false;
    if (m_gentle && m_entries % gentleInterval == 0)
        m_sleep(gentlePause);
    return true;
}

void ScanPace::defaultSleep(std::chrono::microseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace ostrel
