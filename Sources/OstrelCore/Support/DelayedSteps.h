#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace ostrel {

// Runs a step later on the main thread, so that a controller's delays can be driven by hand in
// tests. A new request does not cancel an older one; the caller keeps the handle and cancels it.
class DelayedSteps {
public:
    // A pending step; cancelling it (or any copy) before it runs keeps it from running.
    class Handle {
    public:
        Handle() = default;
        void cancel();
        bool isPending() const;

    private:
        friend class DelayedSteps;
        std::shared_ptr<bool> m_state; // true while pending
    };

    virtual ~DelayedSteps() = default;
    [[nodiscard]] virtual Handle after(double seconds, std::function<void()> step) = 0;

protected:
    static Handle pending();
    // Whether the step of `handle` may run now; from then on it no longer counts as pending.
    static bool take(const Handle& handle);
};

// Delays on the Qt event loop.
class QtDelayedSteps final : public DelayedSteps {
public:
    Handle after(double seconds, std::function<void()> step) override;

private:
    // Steps never outlive this object.
    QObject m_context;
};

// Delays on a hand-moved clock: `advance` runs every step that falls due, in time order.
class ManualDelayedSteps final : public DelayedSteps {
public:
    Handle after(double seconds, std::function<void()> step) override;
    void advance(double seconds);
    double now() const { return m_now; }
    // Steps waiting that were not cancelled.
    int pendingCount() const;

private:
    struct Entry {
        Handle handle;
        std::function<void()> step;
    };
    double m_now = 0;
    long m_order = 0;
    std::multimap<std::pair<double, long>, Entry> m_steps;
};

} // namespace ostrel
