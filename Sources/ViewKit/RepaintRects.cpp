#include "ViewKit/RepaintRects.h"

#include <algorithm>

namespace viewkit {

std::vector<QRect> repaintRects(const QRegion& region)
{
    std::vector<QRect> joined;
    for (const QRect& piece : region) {
        const auto above = std::find_if(joined.begin(), joined.end(), [&](const QRect& r) {
            return r.left() == piece.left() && r.right() == piece.right() && r.bottom() + 1 == piece.top();
        });
        if (above != joined.end()) {
            above->setBottom(piece.bottom());
        } else {
            joined.push_back(piece);
        }
    }
    return joined;
}

} // namespace viewkit
