#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace viewkit {

// The one timer behind every frame of the UI thread: the clocks of all windows and any other
// frame loop wait on it, so that frames falling together cost one wakeup between them. Its time is
// the monotonic clock in seconds, the one Qt's timers keep, so a grid of any interval that divides
// a second meets the whole seconds the coarse timers wake on.
class FrameBeat final : public QObject {
    Q_OBJECT
public:
    // One frame loop's wait: for a frame at a time, or up to `tolerance` later when another wait
    // wakes the thread then.
    class Wait {
    public:
        explicit Wait(std::function<void()> fire);
        ~Wait();
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

        // Replaces any earlier wait.
        void at(double time, double tolerance = 0);
        void cancel();
        bool isActive() const { return due_.has_value(); }
        std::optional<double> due() const { return due_; }

    private:
        friend class FrameBeat;
        std::function<void()> fire_;
        std::optional<double> due_;
        double tolerance_ = 0;
    };

    // The beat of the UI thread.
    static FrameBeat& shared();

    double now() const;
    // The wall-clock date at `time`.
    QDateTime date(double time) const;

    // The first point after `time` of the grid of `interval` seconds counted from `origin`.
    static double nextGridPoint(double time, double interval, double origin = 0);

    // The time the timer is set for; none while no frame loop waits.
    std::optional<double> wakeTime() const;
    // How many times the beat has woken the thread: what tests and benchmarks count.
    quint64 wakeups() const { return wakeups_; }

    // Whether this thread's beat is serving its waits now.
    static bool serving();
    // Runs `work` once the waits being served are done, in the same wakeup, unless `context` is gone
    // by then: what a frame changes is shown before the thread sleeps, instead of waking it once more
    // for a queued call. Only while `serving()`.
    void afterServing(const QObject* context, std::function<void()> work);

private:
    FrameBeat();
    void add(Wait* wait);
    void remove(Wait* wait);
    // Takes `wait` off the frames being served now.
    void drop(Wait* wait);
    // Sets the timer for the latest time at which every wait is still served in time.
    void schedule();
    // Serves every wait due by now.
    void wake();

    QTimer timer_;
    std::vector<Wait*> waits_;
    std::vector<Wait*> serving_;
    struct After {
        QPointer<const QObject> context;
        std::function<void()> work;
    };
    std::vector<After> after_;
    qint64 dateAtZeroMs_ = 0;
    std::optional<double> wakeTime_;
    quint64 wakeups_ = 0;
};

} // namespace viewkit
