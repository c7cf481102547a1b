#pragma once

#include "OstrelCore/Tracking/AppSlice.h"

#include <QDateTime>
#include <QList>

namespace ostrel {

// The rewind's story in numbers.
struct RewindSummary {
    QDateTime since;
    bool sinceBoot = false;
    double activeSeconds = 0;
    // Finished absences; the one still going on is no break yet.
    qint64 breaks = 0;
    // Screen recordings included.
    qint64 screenshots = 0;
    qint64 copies = 0;
    qint64 voiceNotes = 0;
    // Every application of the work blocks, most seconds first.
    QList<AppSlice> topApps;

    bool operator==(const RewindSummary&) const = default;
};

size_t qHash(const RewindSummary& summary, size_t seed = 0);

} // namespace ostrel
