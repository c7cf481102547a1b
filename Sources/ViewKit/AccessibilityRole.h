#pragma once

#include <cstdint>

namespace viewkit {

// What an accessible element is to assistive technologies beside its name.
enum class AccessibilityRole : std::uint8_t { none, button, toggle, tab, menuButton };

// What becomes of the accessible elements inside a view made one element: `combine` reads them
// as its own name (texts joined, unless it has a label), `ignore` hides them behind its label.
enum class AccessibilityChildren : std::uint8_t { combine, ignore };

} // namespace viewkit
