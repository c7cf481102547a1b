#pragma once

#include "ViewKit/View.h"

#include <concepts>
#include <functional>

namespace viewkit {

namespace detail {

// What a reading shows, compared by its value and the function that draws it.
template <std::equality_comparable Value>
struct Shown {
    Value value;
    View (*show)(const Value&);

    bool operator==(const Shown&) const = default;
    View body() const { return show(value); }
};

} // namespace detail

// A part of a view that reads observed values of its own: `read` turns them into what the part
// shows, and `show` draws that. A change it reads that leaves the value equal draws nothing; one
// that changes it draws this part again, not the view around it. So a figure that a timer reads
// anew keeps its card, and its line repaints only when the text it shows changes.
template <std::equality_comparable Value>
struct Reading {
    std::function<Value()> read;
    View (*show)(const Value&);

    View body() const { return detail::Shown<Value> {read(), show}; }
};

} // namespace viewkit
