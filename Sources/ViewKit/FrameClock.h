#pragma once

#include "ViewKit/FrameBeat.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace viewkit {

// The time source of a host's animations and timelines. The host asks for one frame at a
// time; a clock with no frame asked for is off and costs nothing.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the clock started.
    virtual double now() const = 0;
    // The wall-clock date at `time` (what timelines show).
    virtual QDateTime date(double time) const = 0;
    // Calls the frame handler once, at or after `time` (replacing any earlier request).
    virtual void requestFrame(double time) = 0;
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;

    // The frame after `time` on the grid of `interval` seconds: views that keep to it move in step
    // with every other frame loop on the same grid, and so wake the thread together.
    static double nextFrame(double time, double interval) { return FrameBeat::nextGridPoint(time, interval); }

    void setFrameHandler(std::function<void(double)> handler) { handler_ = std::move(handler); }

protected:
    void fire(double time) const
    {
        if (handler_) {
            handler_(time);
        }
    }

private:
    std::function<void(double)> handler_;
};

// The display's clock: its frames come on the UI thread's frame beat.
class SystemFrameClock final : public FrameClock {
public:
    SystemFrameClock();
    double now() const override;
    QDateTime date(double time) const override;
    void requestFrame(double time) override { wait_.at(time); }
    void cancel() override { wait_.cancel(); }
    bool isRunning() const override { return wait_.isActive(); }

private:
    FrameBeat::Wait wait_;
};

// A clock that moves only when told to: tests step it frame by frame.
class ManualFrameClock final : public FrameClock {
public:
    explicit ManualFrameClock(QDateTime epoch = QDateTime(QDate(2026, 1, 5), QTime(9, 0)))
        : epoch_(std::move(epoch))
    {
    }
    double now() const override { return now_; }
    QDateTime date(double time) const override { return epoch_.addMSecs(qint64(time * 1000)); }
    void requestFrame(double time) override { requested_ = time; }
    void cancel() override { requested_.reset(); }
    bool isRunning() const override { return requested_.has_value(); }
    std::optional<double> requestedFrame() const { return requested_; }

    // Moves the time to `time`, delivering the requested frame when it is due.
    void advanceTo(double time);
    void advance(double seconds) { advanceTo(now_ + seconds); }

private:
    QDateTime epoch_;
    double now_ = 0;
    std::optional<double> requested_;
};

} // namespace viewkit
