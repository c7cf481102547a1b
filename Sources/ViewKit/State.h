#pragma once

#include "Observation/Observable.h"
#include "ViewKit/Binding.h"
#include "ViewKit/BodyContext.h"

#include <source_location>

namespace viewkit {

// View-local state, declared in a body: `auto hovering = state(false);`. The value is kept
// by the host for the view's identity and survives re-evaluation of the body; writing it
// re-renders the views that read it.
template <class T>
class State {
public:
    explicit State(std::shared_ptr<Observable<T>> cell)
        : cell_(std::move(cell))
    {
    }

    const T& get() const { return cell_->get(); }
    const T& operator()() const { return get(); }
    operator const T&() const { return get(); }
    void set(T value) const { cell_->set(std::move(value)); }
    const State& operator=(T value) const
    {
        set(std::move(value));
        return *this;
    }
    Binding<T> binding() const
    {
        return Binding<T>([c = cell_] { return c->get(); }, [c = cell_](T v) { c->set(std::move(v)); });
    }

private:
    std::shared_ptr<Observable<T>> cell_;
};

// The cell is found by the declaring view's identity and the place of the declaration in
// the source, so a declaration made only sometimes, or in another order, keeps its own cell.
// Declaring state outside a body is an error (fatal in debug builds).
template <class T>
State<T> state(T initial = T {}, std::source_location site = std::source_location::current())
{
    auto make = [&initial] { return std::shared_ptr<void>(std::make_shared<Observable<T>>(initial)); };
    return State<T>(std::static_pointer_cast<Observable<T>>(stateCell(typeid(T), site, make)));
}

} // namespace viewkit
