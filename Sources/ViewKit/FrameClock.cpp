#include "ViewKit/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace viewkit {

SystemFrameClock::SystemFrameClock()
    : started_(QDateTime::currentDateTimeUtc())
{
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(now()); });
}

double SystemFrameClock::now() const
{
    return double(elapsed_.nsecsElapsed()) / 1e9;
}

QDateTime SystemFrameClock::date(double time) const
{
    return started_.addMSecs(qint64(time * 1000));
}

void SystemFrameClock::requestFrame(double time)
{
    timer_.start(int(std::ceil(std::max(0.0, time - now()) * 1000)));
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
