#pragma once

namespace platform {
class Workspace;
}

namespace ostrel {

// Whether the user is presenting or watching something full screen, when break nudges and level
// peeks must stay out of the way.
namespace PresentationDetector {

// True when a window of the frontmost application covers a whole screen; never for this
// application's own windows, and false whenever there is nothing to tell.
bool isFrontmostAppFullscreen(const platform::Workspace& workspace);

} // namespace PresentationDetector

} // namespace ostrel
