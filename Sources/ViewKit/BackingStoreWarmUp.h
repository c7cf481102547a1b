#pragma once

class QWidget;

namespace viewkit {

// Gives the visible top-level `window` a backing store of its new size now, rather than at its
// next paint, and faults that memory and the heap's free top in on a worker while the caller builds
// and lays the window out: a fresh page costs 15-25 µs on first touch on some machines, and a
// panel's first build and paint touch hundreds. The whole window is drawn again at that paint, as
// for any new backing store.
void warmBackingStore(QWidget& window);

} // namespace viewkit
