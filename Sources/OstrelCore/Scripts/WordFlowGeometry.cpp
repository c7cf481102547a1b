#include "OstrelCore/Scripts/WordFlowGeometry.h"

#include <algorithm>

namespace ostrel {

WordFlowGeometry::Placement WordFlowGeometry::place(double width, const QList<Word>& words) const
{
    Placement result;
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    for (const Word& word : words) {
        // The spacing before a word counts towards the fit (it is part of x); the one after does
        // not. A paragraph breaks the line even at its start, so it always gets its gap, and only
        // one gap when it would have wrapped anyway.
        const bool wraps = x > 0 && x + word.size.width() > width;
        if (wraps || word.startsParagraph) {
            y += lineHeight + lineSpacing + (word.startsParagraph ? paragraphSpacing : 0);
            x = 0;
            lineHeight = 0;
        }
        result.positions.append(QPointF(x, y));
        x += word.size.width() + wordSpacing;
        lineHeight = std::max(lineHeight, word.size.height());
    }
    result.height = y + lineHeight;
    return result;
}

} // namespace ostrel
