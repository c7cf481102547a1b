// A frame as a hosting widget draws it, for the benchmarks of views.
#pragma once

#include "Support/RepaintDirtyArea.h"

namespace bench {

// Lays out what changed at the frame's size and repaints only the area whose drawing changed,
// over the last frame; returns the area repainted.
inline QRectF drawFrame(viewkit::ViewHost& host, QImage& frame)
{
    host.layout(QSizeF(frame.size()) / frame.devicePixelRatio());
    return testsupport::repaintDirtyArea(host, frame);
}

} // namespace bench
