#pragma once

class QWidget;

namespace ostrel {

// Ends Tavrin: every shown window is asked to close (a modal alert ends, frames are saved), then
// the event loops end. QCoreApplication::quit would not do: it gives up when a window stays open,
// and ours hide instead of closing, so with a few of them shown it never quits.
void quitTavrin();

// The application menu's keys every window of ours answers: Ctrl+W closes it, Ctrl+Q quits.
void addCloseAndQuitShortcuts(QWidget& window);

} // namespace ostrel
