#pragma once

#include "OstrelCore/Support/Instants.h"

#include <QDateTime>
#include <QList>

#include <algorithm>

namespace ostrel {

// A span of work: one or more sessions that no break separates. The day statistics and the rewind
// share this rule with the tracker's away threshold: a gap below `minBreakSeconds` is no break.
template <typename Active>
struct WorkStretch {
    QDateTime start;
    QDateTime end;
    Active active {};
    // It holds the running session.
    bool live = false;

    // Sorts by start (items with equal starts keep their order) and folds each item into the
    // stretch before it when the gap is below the threshold; an end never moves back.
    static QList<WorkStretch> join(QList<WorkStretch> items, double minBreakSeconds)
    {
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
        QList<WorkStretch> stretches;
        for (const WorkStretch& item : items) {
            if (!stretches.isEmpty()) {
                WorkStretch& last = stretches.last();
                if (secondsBetween(last.end, item.start) < minBreakSeconds) {
                    last.end = std::max(last.end, item.end);
                    last.active += item.active;
                    last.live = last.live || item.live;
                    continue;
                }
            }
            stretches.append(item);
        }
        return stretches;
    }
};

} // namespace ostrel
