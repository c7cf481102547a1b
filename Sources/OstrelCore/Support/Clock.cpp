#include "OstrelCore/Support/Clock.h"

#include <time.h>

#include <cmath>

namespace ostrel {

namespace {

QDateTime addingSeconds(const QDateTime& instant, double seconds)
{
    return instant.addMSecs(std::llround(seconds * 1000.0));
}

} // namespace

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
    // CLOCK_MONOTONIC does not advance while the system is suspended (unlike CLOCK_BOOTTIME).
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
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
    m_now = addingSeconds(m_now, seconds);
    m_uptime += seconds;
}

void ManualClock::sleep(double seconds)
{
    std::lock_guard guard(m_lock);
    m_now = addingSeconds(m_now, seconds);
}

void ManualClock::set(const QDateTime& now)
{
    std::lock_guard guard(m_lock);
    m_now = now;
}

} // namespace ostrel
