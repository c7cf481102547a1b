#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/View.h"

#include <QString>

#include <functional>

namespace ostrel {

// One card of the Rewind tab: a symbol and title over the tile's own content, the whole card one
// button that opens the tab holding the details, and brighter while the pointer is over it. A tile
// fills the width and height its row gives it, its content at the bottom.
struct SummaryTile {
    QString title;
    QString symbol;
    viewkit::Color tint;
    std::function<void()> open;
    viewkit::View content;

    viewkit::View body() const;

    // A tile's large figure at `size` points; a figure too wide for the tile shrinks to 60 % first.
    static viewkit::View number(const QString& text, double size);
    // The one line of explanation under a figure.
    static viewkit::View note(const QString& text);
};

} // namespace ostrel
