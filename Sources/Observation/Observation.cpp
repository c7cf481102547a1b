#include "Observation/Observation.h"

#include <algorithm>

namespace viewkit {

namespace {
thread_local detail::TrackingScope* current = nullptr;
}

void ObservationSubject::subscribe(const std::shared_ptr<Observer>& observer)
{
    std::erase_if(observers_, [](const auto& o) { return o->done; });
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void ObservationSubject::notify()
{
    // An observer may change other observed values or subscribe again; work on a copy.
    auto pending = std::move(observers_);
    observers_.clear();
    for (const auto& observer : pending) {
        if (!observer->done) {
            observer->done = true;
            observer->onChange();
        }
    }
}

void ObservationSubject::trackRead(const std::shared_ptr<ObservationSubject>& self) const
{
    if (current) {
        current->reads.push_back(self);
    }
}

void Observation::cancel() const
{
    if (observer_) {
        observer_->done = true;
    }
}

namespace detail {

TrackingScope::TrackingScope(bool isolated)
    : outer_(current)
    , isolated_(isolated)
{
    current = this;
}

TrackingScope::~TrackingScope()
{
    current = outer_;
    if (outer_ && !isolated_) {
        outer_->reads.insert(outer_->reads.end(), reads.begin(), reads.end());
    }
}

Observation TrackingScope::subscribe(std::function<void()> onChange)
{
    auto observer = std::make_shared<ObservationSubject::Observer>(ObservationSubject::Observer {std::move(onChange)});
    std::sort(reads.begin(), reads.end());
    reads.erase(std::unique(reads.begin(), reads.end()), reads.end());
    for (const auto& subject : reads) {
        subject->subscribe(observer);
    }
    return Observation(observer);
}

TrackingScope* currentTrackingScope()
{
    return current;
}

} // namespace detail

Observation withObservationTracking(const std::function<void()>& read, std::function<void()> onChange)
{
    detail::TrackingScope scope;
    read();
    return scope.subscribe(std::move(onChange));
}

} // namespace viewkit
