#pragma once

#include "ViewKit/Environment.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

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

    // `width` nullopt or infinite: no wrapping.
    static TextLayout make(const QString& text, const Environment& env, std::optional<double> width);
    double firstBaseline() const { return lines.empty() ? 0 : lines.front().top + lines.front().ascent; }
};

}  // namespace viewkit
