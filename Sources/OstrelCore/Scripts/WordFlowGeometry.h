#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace ostrel {

// Where the words of running text go: left to right in reading order, wrapping greedily when a
// word does not fit, and opening a new line with an extra gap at every paragraph. Lines are
// top-aligned; each starts below the tallest word of the line before.
struct WordFlowGeometry {
    // Between the bottom of one line and the top of the next.
    double lineSpacing = 0;
    // After every word.
    double wordSpacing = 0;
    // Added before a line that a paragraph opens.
    double paragraphSpacing = 0;

    struct Word {
        QSizeF size;
        bool startsParagraph = false;
    };

    struct Placement {
        // The top-left corner of every word, in order, from the flow's top-left corner.
        QList<QPointF> positions;
        // The last line's top plus its tallest word; 0 without words.
        double height = 0;
    };

    // A word wider than `width` on an empty line stays there and overflows.
    Placement place(double width, const QList<Word>& words) const;
};

} // namespace ostrel
