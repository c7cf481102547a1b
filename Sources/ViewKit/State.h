#pragma once

#include "ViewKit/Binding.h"
#include "ViewKit/BuildSession.h"
#include "ViewKit/Observable.h"

namespace viewkit {

// View-local state, declared in a body: `auto hovering = state(false);`. The value is kept
// by the host for the view's identity and survives re-evaluation of the body; writing it
// re-renders the views that read it.
template <class T>
class State {
public:
    explicit State(std::shared_ptr<Observable<T>> cell) : cell_(std::move(cell)) {}

    const T& get() const { return cell_->get(); }
    const T& operator()() const { return get(); }
    operator const T&() const { return get(); }
    void set(T value) const { cell_->set(std::move(value)); }
    const State& operator=(T value) const {
        set(std::move(value));
        return *this;
    }
    Binding<T> binding() const {
        return Binding<T>([c = cell_] { return c->get(); }, [c = cell_](T v) { c->set(std::move(v)); });
    }

private:
    std::shared_ptr<Observable<T>> cell_;
};

template <class T>
State<T> state(T initial = T{}) {
    auto make = [&initial] { return std::shared_ptr<void>(std::make_shared<Observable<T>>(initial)); };
    if (auto* session = currentBuildSession()) {
        return State<T>(std::static_pointer_cast<Observable<T>>(session->stateCell(typeid(T), make)));
    }
    return State<T>(std::static_pointer_cast<Observable<T>>(make()));
}

}  // namespace viewkit
