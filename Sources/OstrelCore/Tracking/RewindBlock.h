#pragma once

#include "OstrelCore/Tracking/AppSlice.h"
#include "OstrelCore/Tracking/RewindEvent.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace ostrel {

// One stretch of the rewind's story: work, or the absence between two stretches of work.
struct RewindBlock {
    enum class Kind { work, away };

    Kind kind = Kind::work;
    QDateTime start;
    QDateTime end;
    // Credited seconds of the sessions merged into a work block; 0 for an away block.
    double activeSeconds = 0;
    // Seconds per application inside [start, end), most first; empty for an away block.
    QList<AppSlice> apps;
    // Earliest first; always empty for an away block.
    QList<RewindEvent> events;
    // A work block holding the live session, or the absence still going on at the story's end.
    bool isCurrent = false;

    // "work-" or "away-" and the start in seconds since 1970, e.g. "work-1709629200.0".
    QString id() const;
    double duration() const;
    qint64 screenshots() const;
    qint64 copies() const;

    bool operator==(const RewindBlock&) const = default;
};

size_t qHash(const RewindBlock& block, size_t seed = 0);

} // namespace ostrel
