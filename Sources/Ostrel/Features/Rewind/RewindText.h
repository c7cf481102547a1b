#pragma once

#include "OstrelCore/Capture/ClipboardItem.h"
#include "OstrelCore/Tracking/AppSlice.h"
#include "OstrelCore/Tracking/DayStats.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// The Rewind tab's words and measures, from plain values.
struct RewindText {
    // "" , "A", "A and B", "A, B and C".
    static QString join(const QStringList& names);
    // The since-break tile's line: where the time went while working (the first two applications
    // of `apps`), or on a break the length of the day's last stretch of work.
    static QString sentence(bool working, const QList<AppSlice>& apps, const QList<DayStats::Span>& segments);
    // The newest copy; of equal times the first in the list.
    static std::optional<ClipboardItem> latest(const QList<ClipboardItem>& items);
    // What the clipboard tile says of a copy: its text on one line, an image, or the first file's name.
    static QString clipboardLine(const std::optional<ClipboardItem>& item);
    // The widths of the bar's capsules in a bar `width` wide with `gap` between them: each its share
    // by seconds of the width less two gaps, at least `minimum`; where the minimums would push the
    // bar past its width, each gets `minimum` first and the rest is shared, so the bar always fits.
    static QList<double> capsuleWidths(const QList<double>& seconds, double width, double gap, double minimum);
};

} // namespace ostrel
