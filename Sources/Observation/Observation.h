#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace viewkit {

// One observed property's list of pending observers. Observers fire once, on the first
// change after they subscribed, and are then dropped everywhere.
class ObservationSubject {
public:
    struct Observer {
        std::function<void()> onChange;
        bool done = false;
    };

    void subscribe(const std::shared_ptr<Observer>& observer);
    void notify();
    // Records this subject as read by the tracking pass in progress, if any.
    void trackRead(const std::shared_ptr<ObservationSubject>& self) const;

private:
    std::vector<std::shared_ptr<Observer>> observers_;
};

// A handle to a pending observation; `cancel` stops it from firing.
class Observation {
public:
    Observation() = default;
    explicit Observation(std::shared_ptr<ObservationSubject::Observer> observer)
        : observer_(std::move(observer))
    {
    }
    void cancel() const;
    bool isPending() const { return observer_ && !observer_->done; }

private:
    std::shared_ptr<ObservationSubject::Observer> observer_;
};

// Runs `read`, recording every observable value it reads, and calls `onChange` once, on
// the first later change to any of them (after the value has changed).
Observation withObservationTracking(const std::function<void()>& read, std::function<void()> onChange);

namespace detail {
// The reads collected by the innermost tracking pass on this thread. A nested pass's reads
// count for the outer one too, unless it is isolated (a view body, re-evaluated on its own).
struct TrackingScope {
    explicit TrackingScope(bool isolated = false);
    ~TrackingScope();
    TrackingScope(const TrackingScope&) = delete;
    TrackingScope& operator=(const TrackingScope&) = delete;
    std::vector<std::shared_ptr<ObservationSubject>> reads;
    Observation subscribe(std::function<void()> onChange);

private:
    TrackingScope* outer_;
    bool isolated_;
};
TrackingScope* currentTrackingScope();
} // namespace detail

} // namespace viewkit
