#pragma once

#include <optional>

namespace platform {
class Screens;
struct Screen;
} // namespace platform

namespace ostrel {

// The screen the notch hangs on: the one with a camera housing, else the primary, else the
// first; none without screens. The notch and everything hung around it place themselves by it.
std::optional<platform::Screen> notchScreen(const platform::Screens& screens);

} // namespace ostrel
