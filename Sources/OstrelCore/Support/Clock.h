#pragma once

#include "OstrelCore/Support/Calendar.h"

#include <QDateTime>

#include <mutex>

namespace ostrel {

// Where time-dependent code reads the current instant, the user's calendar and the uptime.
class OstrelClock {
public:
    virtual ~OstrelClock() = default;
    virtual QDateTime now() const = 0;
    virtual Calendar calendar() const = 0;
    // Seconds since boot on a clock that stands still while the machine is suspended.
    virtual double uptime() const = 0;
};

// The clock of the running application.
class SystemClock final : public OstrelClock {
public:
    QDateTime now() const override;
    // Follows later changes of the system's time zone and locale.
    Calendar calendar() const override;
    double uptime() const override;
};

// A clock moved by hand, for driving time-dependent logic deterministically. Shared by reference;
// safe to read and move from any thread.
class ManualClock final : public OstrelClock {
public:
    ManualClock(QDateTime now, const QTimeZone& timeZone, double uptime);
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    QDateTime now() const override;
    Calendar calendar() const override { return m_calendar; }
    double uptime() const override;

    // Time passing while the machine is awake: now and uptime move together.
    void advance(double seconds);
    // Time passing while the machine is suspended: uptime stands still.
    void sleep(double seconds);
    void set(const QDateTime& now);

private:
    mutable std::mutex m_lock;
    QDateTime m_now;
    double m_uptime;
    const Calendar m_calendar;
};

} // namespace ostrel
