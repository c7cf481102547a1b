#pragma once

namespace ostrel {

// What Tavrin's process sets for itself before its QApplication exists and before any thread
// starts: the heap policies and how windows reach the X server. The responsiveness harness runs
// the application in a process set up the same way.
void prepareTavrinProcess();

} // namespace ostrel
