#pragma once

#include "ViewKit/View.h"

#include <QStringList>

namespace viewkit {
class Text;
}

namespace ostrel {

// The answer revealed word by word within at most 1.4 s, then selectable. The words not shown yet
// are laid out but not drawn, so the text never re-wraps while it appears. Font, colour and line
// limits come from the modifiers around it.
struct RevealText {
    QString text;
    bool animate = true;

    // The text cut at every space; empty pieces count, so joining them with spaces gives it back.
    static QStringList pieces(const QString& text);
    // The pause before each further piece shows, in seconds.
    static double step(int pieceCount);
    // The pieces with those from `visible` on drawn clear.
    static viewkit::Text displayed(const QStringList& pieces, int visible);

    viewkit::View body() const;
};

} // namespace ostrel
