#pragma once

#include "OstrelCore/Monitor/FolderUsage.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace ostrel {

// The result of one storage scan: the volume holding the home folder, the measured top-level
// folders (largest first) and what was not measured, in the order met.
struct StorageReport {
    qint64 volumeTotal = 0;
    qint64 volumeAvailable = 0;
    std::vector<FolderUsage> folders;
    QDateTime scannedAt;
    QStringList skipped;

    qint64 volumeUsed() const { return std::max<qint64>(0, volumeTotal - volumeAvailable); }

    bool operator==(const StorageReport&) const = default;
};

} // namespace ostrel
