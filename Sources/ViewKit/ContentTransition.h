#pragma once

namespace viewkit {

// How a view's content changes in place in an animated change: numbers roll (up, or down
// when counting down), symbols replace one another by fading and scaling.
struct ContentTransition {
    enum class Kind { numericText, symbolReplace };
    Kind kind = Kind::numericText;
    bool countsDown = false;

    static ContentTransition numericText(bool countsDown = false) { return {Kind::numericText, countsDown}; }
    static ContentTransition symbolReplace() { return {Kind::symbolReplace, false}; }
};

// A discrete effect a symbol plays when a value changes.
enum class SymbolEffect { bounce };

} // namespace viewkit
