#include "ViewKit/FrameClock.h"

#include <algorithm>

namespace viewkit {

SystemFrameClock::SystemFrameClock()
    : wait_([this] { fire(now()); })
{
}

double SystemFrameClock::now() const
{
    return FrameBeat::shared().now();
}

QDateTime SystemFrameClock::date(double time) const
{
    return FrameBeat::shared().date(time);
}

void ManualFrameClock::advanceTo(double time)
{
    now_ = std::max(now_, time);
    if (requested_ && *requested_ <= now_ + 1e-9) {
        requested_.reset();
        fire(now_);
    }
}

} // namespace viewkit
