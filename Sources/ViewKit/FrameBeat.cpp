#include "ViewKit/FrameBeat.h"

#include <QDeadlineTimer>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace viewkit {

namespace {
// Waits on one grid point reach it by different sums: they differ in the last bits only.
constexpr double servingSlack = 1e-6;
// Set on the UI thread while its beat serves its waits; false on every other thread.
thread_local bool servingNow = false;
} // namespace

FrameBeat::Wait::Wait(std::function<void()> fire)
    : fire_(std::move(fire))
{
}

FrameBeat::Wait::~Wait()
{
    cancel();
    shared().drop(this);
}

void FrameBeat::Wait::at(double time, double tolerance)
{
    // A new wait replaces a frame this one was about to be served.
    shared().drop(this);
    const bool added = !due_;
    due_ = time;
    tolerance_ = std::max(0.0, tolerance);
    if (added) {
        shared().add(this);
    } else {
        shared().schedule();
    }
}

void FrameBeat::Wait::cancel()
{
    shared().drop(this);
    if (due_) {
        due_.reset();
        shared().remove(this);
    }
}

FrameBeat& FrameBeat::shared()
{
    // Frames belong to the UI thread: one beat for it, made on first use.
    static FrameBeat* beat = new FrameBeat;
    return *beat;
}

FrameBeat::FrameBeat()
{
    dateAtZeroMs_ = QDateTime::currentMSecsSinceEpoch() - qint64(std::llround(now() * 1000));
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FrameBeat::wake);
}

double FrameBeat::now() const
{
    return double(QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()) / 1e9;
}

QDateTime FrameBeat::date(double time) const
{
    return QDateTime::fromMSecsSinceEpoch(dateAtZeroMs_ + qint64(std::llround(time * 1000)), QTimeZone::utc());
}

double FrameBeat::nextGridPoint(double time, double interval, double origin)
{
    if (interval <= 0) {
        return time;
    }
    // A time a hair past a grid point (the rounding of the step that computed it) counts as on it.
    return origin + (std::floor((time - origin) / interval + 1e-9) + 1) * interval;
}

std::optional<double> FrameBeat::wakeTime() const
{
    return wakeTime_;
}

void FrameBeat::add(Wait* wait)
{
    waits_.push_back(wait);
    schedule();
}

void FrameBeat::remove(Wait* wait)
{
    std::erase(waits_, wait);
    schedule();
}

void FrameBeat::drop(Wait* wait)
{
    std::erase(serving_, wait);
}

void FrameBeat::schedule()
{
    if (waits_.empty()) {
        wakeTime_.reset();
        timer_.stop();
        return;
    }
    // The first deadline bounds the wakeup; within it, waking at the last due time serves the most.
    double deadline = INFINITY;
    for (const Wait* wait : waits_) {
        deadline = std::min(deadline, *wait->due_ + wait->tolerance_);
    }
    double wake = -INFINITY;
    for (const Wait* wait : waits_) {
        if (*wait->due_ <= deadline) {
            wake = std::max(wake, *wait->due_);
        }
    }
    if (wakeTime_ == wake && timer_.isActive()) {
        return;
    }
    wakeTime_ = wake;
    timer_.start(int(std::ceil(std::max(0.0, wake - now()) * 1000)));
}

void FrameBeat::wake()
{
    ++wakeups_;
    wakeTime_.reset();
    const double time = now();
    for (Wait* wait : waits_) {
        if (*wait->due_ <= time + servingSlack) {
            serving_.push_back(wait);
        }
    }
    for (Wait* wait : serving_) {
        wait->due_.reset();
        std::erase(waits_, wait);
    }
    // A handler may destroy, cancel or re-arm a wait served after it, which drops it from the list.
    servingNow = true;
    while (!serving_.empty()) {
        Wait* wait = serving_.front();
        serving_.erase(serving_.begin());
        wait->fire_();
    }
    servingNow = false;
    // What the frames changed; anything that changes in turn is queued as usual.
    for (const After& after : std::exchange(after_, {})) {
        if (after.context) {
            after.work();
        }
    }
    schedule();
}

bool FrameBeat::serving()
{
    return servingNow;
}

void FrameBeat::afterServing(const QObject* context, std::function<void()> work)
{
    after_.push_back({context, std::move(work)});
}

} // namespace viewkit
