#pragma once

namespace ostrel {

// Ends Tavrin: every shown window is asked to close (a modal alert ends, frames are saved), then
// the event loops end. QCoreApplication::quit would not do: it gives up when a window stays open,
// and ours hide instead of closing, so with a few of them shown it never quits.
void quitTavrin();

} // namespace ostrel
