#pragma once

#include <functional>
#include <memory>

namespace viewkit {

// A two-way connection to a value owned elsewhere (a model field or view state), for
// controls that both show and change it.
template <class T>
class Binding {
public:
    Binding(std::function<T()> get, std::function<void(T)> set)
        : get_(std::move(get))
        , set_(std::move(set))
    {
    }

    // A binding to a value it owns itself (previews and tests).
    static Binding constant(T value)
    {
        auto box = std::make_shared<T>(std::move(value));
        return Binding([box] { return *box; }, [box](T v) { *box = std::move(v); });
    }

    T get() const { return get_(); }
    T operator()() const { return get_(); }
    void set(T value) const { set_(std::move(value)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
};

} // namespace viewkit
