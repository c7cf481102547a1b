#pragma once

#include "ViewKit/Environment.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace viewkit {

// Text broken into lines for one width, with the environment's line limit, truncation and
// minimum scale factor applied.
struct TextLayout {
    struct Line {
        QString text;     // what is drawn (the elided text on a truncated line)
        int start = 0;    // index of the line's first character in the source text
        bool elided = false;
        double width = 0;
        double top = 0;
        double ascent = 0;
    };

    QFont font;
    std::vector<Line> lines;
    QSizeF size;
    bool truncated = false;
    double scale = 1;
    // With monospaced digits, the width of the cell every digit is centred in (0: digits
    // take their own advances). Qt cannot switch on a font's tabular figures, so the cells
    // give the current face's digits one width instead of taking another family's.
    double digitCell = 0;

    // `width` nullopt or infinite: no wrapping.
    static TextLayout make(const QString& text, const Environment& env, std::optional<double> width);
    double firstBaseline() const { return lines.empty() ? 0 : lines.front().top + lines.front().ascent; }
    // The width of `text` drawn in this layout's font and digit cells.
    double advance(const QString& text) const;
    // Draws `text` on one line from `origin` (on the baseline) with the painter's pen.
    void draw(QPainter& painter, QPointF origin, const QString& text) const;
};

}  // namespace viewkit
