#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

namespace platform {

// One service of PlatformServices: handed over made (the in-memory fakes), or made by its maker
// when first asked for, so that a start builds only what it uses before it shows anything. Asking
// is safe from any thread.
template <typename T>
class LazyPart {
public:
    LazyPart() = default;

    template <typename U>
    requires std::is_convertible_v<U*, T*> LazyPart(std::unique_ptr<U> made)
        : m_state(made ? std::make_unique<State>() : nullptr)
    {
        if (m_state)
            m_state->part = std::move(made);
    }

    template <typename Maker>
    requires std::is_convertible_v<std::invoke_result_t<Maker&>, std::unique_ptr<T>> LazyPart(Maker maker)
        : m_state(std::make_unique<State>())
    {
        m_state->maker = std::move(maker);
    }

    // Whether there is a service or a maker of one.
    explicit operator bool() const { return m_state != nullptr; }

    // The service, made now if it was not yet. Makers never fail: they make the service, which
    // reports its own trouble when used.
    T& operator*() const
    {
        std::call_once(m_state->once, [state = m_state.get()] {
            if (!state->part)
                state->part = state->maker();
            state->maker = nullptr;
        });
        return *m_state->part;
    }

private:
    struct State {
        std::once_flag once;
        std::function<std::unique_ptr<T>()> maker;
        std::unique_ptr<T> part;
    };
    std::unique_ptr<State> m_state;
};

} // namespace platform
