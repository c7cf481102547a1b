#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace viewkit {

// A value most owners leave unset, kept apart from its owner: the size of a pointer until it
// is set. Reads like a std::optional (has_value, *, ->, assignment, reset).
template <class T>
class SideSlot {
public:
    SideSlot() = default;
    SideSlot(std::nullopt_t) { }
    template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, SideSlot> && std::constructible_from<T, U&&>) SideSlot(U&& value)
        : value_(std::make_unique<T>(std::forward<U>(value)))
    {
    }
    SideSlot(const SideSlot& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr)
    {
    }
    SideSlot(SideSlot&&) noexcept = default;
    SideSlot& operator=(const SideSlot& other)
    {
        value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    SideSlot& operator=(SideSlot&&) noexcept = default;
    SideSlot& operator=(std::nullopt_t)
    {
        value_.reset();
        return *this;
    }
    template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, SideSlot> && std::constructible_from<T, U&&>) SideSlot& operator=(
        U&& value)
    {
        value_ = std::make_unique<T>(std::forward<U>(value));
        return *this;
    }
    template <class... Args>
    T& emplace(Args&&... args)
    {
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() { value_.reset(); }

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }

private:
    std::unique_ptr<T> value_;
};

// A handler most owners leave unset, kept apart like a SideSlot; reads like a std::function.
template <class Signature>
class SideFunction;

template <class R, class... Args>
class SideFunction<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;
    SideFunction() = default;
    SideFunction(std::nullptr_t) { }
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, SideFunction> && std::constructible_from<Function, F&&>)
        SideFunction(F&& f)
    {
        assign(Function(std::forward<F>(f)));
    }
    template <class F>
    requires(
        !std::same_as<std::remove_cvref_t<F>, SideFunction> && std::constructible_from<Function, F&&>) SideFunction&
    operator=(F&& f)
    {
        assign(Function(std::forward<F>(f)));
        return *this;
    }
    SideFunction& operator=(std::nullptr_t)
    {
        slot_.reset();
        return *this;
    }

    explicit operator bool() const { return slot_.has_value(); }
    R operator()(Args... args) const { return (*slot_)(std::forward<Args>(args)...); }
    // As a std::function (empty when unset), for code that keeps the handler.
    operator Function() const { return slot_ ? *slot_ : Function(); }

private:
    void assign(Function f)
    {
        if (f) {
            slot_ = std::move(f);
        } else {
            slot_.reset();
        }
    }
    SideSlot<Function> slot_;
};

} // namespace viewkit
