#include "OstrelCore/Support/Clock.h"

#include "OstrelCore/Support/Instants.h"

#include <chrono>

namespace ostrel {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

Calendar SystemClock::calendar() const
{
    return Calendar::system();
}

double SystemClock::uptime() const
{
    // The steady clock reads CLOCK_MONOTONIC, which does not advance while the system is suspended
    // (unlike CLOCK_BOOTTIME), counted from boot.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(QDateTime now, const QTimeZone& timeZone, double uptime)
    : m_now(std::move(now))
    , m_uptime(uptime)
    , m_calendar(Calendar::gregorian(timeZone))
{
}

QDateTime ManualClock::now() const
{
    std::lock_guard guard(m_lock);
    return m_now;
}

double ManualClock::uptime() const
{
    std::lock_guard guard(m_lock);
    return m_uptime;
}

void ManualClock::advance(double seconds)
{
    std::lock_guard guard(m_lock);
    m_now = instantAfter(m_now, seconds);
    m_uptime += seconds;
}

void ManualClock::sleep(double seconds)
{
    std::lock_guard guard(m_lock);
    m_now = instantAfter(m_now, seconds);
}

void ManualClock::set(const QDateTime& now)
{
    std::lock_guard guard(m_lock);
    m_now = now;
}

} // namespace ostrel
