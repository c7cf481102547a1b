#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

// One figure of the day on a small pastel card: a symbol on top, then its title, the figure and
// a note. Cells of one row grow to the row's height.
struct SummaryStat {
    QString symbol;
    viewkit::Color tint;
    QString title;
    QString value;
    QString note;
    double width = 104;
    double valueSize = 24;

    // The inner margin: larger figures get more room around them.
    static double margin(double valueSize) { return valueSize < 30 ? 11 : 14; }

    viewkit::View body() const;
    bool operator==(const SummaryStat&) const = default;
};

} // namespace ostrel
