#pragma once

#include "ViewKit/Environment.h"

#include <QFont>
#include <QGlyphRun>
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
        QString text; // what is drawn (the elided text on a truncated line)
        int start = 0; // index of the line's first character in the source text
        bool elided = false;
        double width = 0;
        double top = 0;
        double ascent = 0;
        // The line shaped once when laid out, with the baseline at y 0 (empty where digits
        // take cells: those are drawn glyph by glyph).
        QList<QGlyphRun> glyphs;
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

    // `width` nullopt or infinite: no wrapping. Layouts are kept by text, font, width and
    // the environment's text settings, so a view built again measures nothing anew.
    static TextLayout make(const QString& text, const Environment& env, std::optional<double> width);
    double firstBaseline() const { return lines.empty() ? 0 : lines.front().top + lines.front().ascent; }
    // The width of `text` drawn in this layout's font and digit cells.
    double advance(const QString& text) const;
    // Draws `text` on one line from `origin` (on the baseline) with the painter's pen.
    void draw(QPainter& painter, QPointF origin, const QString& text) const;
    // Draws a whole line from `origin` (on the baseline), from its shaped glyphs when it has them.
    void draw(QPainter& painter, QPointF origin, const Line& line) const;
};

} // namespace viewkit
