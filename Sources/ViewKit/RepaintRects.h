#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

namespace viewkit {

// The rectangles to repaint `region` in, one painting pass each. A region keeps its rectangles
// in horizontal bands, so a tall change beside a small one comes in several pieces; pieces of the
// same width that touch from band to band are joined again, so each change is painted in one pass.
std::vector<QRect> repaintRects(const QRegion& region);

} // namespace viewkit
