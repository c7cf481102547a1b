#pragma once

namespace ostrel {

// The next volume or brightness level (0 to 1) for one key press: the level snaps to the nearest
// of 16 steps (64 when `fine`) and moves one step up or down, staying within 0 to 1.
float steppedLevel(float level, bool up, bool fine);

} // namespace ostrel
