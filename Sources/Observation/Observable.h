#pragma once

#include "Observation/Observation.h"

#include <utility>

namespace viewkit {

// When an assignment notifies observers: only when the value differs, or on every write
// (for values whose writes mean something even when equal).
enum class Notify { onChange, always };

// An observed field of a model: reading it inside a tracking pass records the read;
// writing it notifies the observers that read it.
template <class T, Notify policy = Notify::onChange>
class Observable {
public:
    Observable() = default;
    Observable(T value)
        : value_(std::move(value))
    {
    }
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& get() const
    {
        subject_->trackRead(subject_);
        return value_;
    }
    const T& operator()() const { return get(); }
    operator const T&() const { return get(); }
    const T* operator->() const { return &get(); }
    // A read that records nothing (for the model's own bookkeeping).
    const T& untracked() const { return value_; }

    void set(T value)
    {
        if constexpr (policy == Notify::onChange) {
            if (value == value_) {
                return;
            }
        }
        value_ = std::move(value);
        subject_->notify();
    }
    Observable& operator=(T value)
    {
        set(std::move(value));
        return *this;
    }
    // Changes the value in place (containers) and notifies.
    template <class F>
    void modify(F&& change)
    {
        std::forward<F>(change)(value_);
        subject_->notify();
    }

private:
    T value_ {};
    std::shared_ptr<ObservationSubject> subject_ = std::make_shared<ObservationSubject>();
};

} // namespace viewkit
