#pragma once

#include "OstrelCore/Monitor/FolderUsage.h"
#include "OstrelCore/Monitor/StorageReport.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// Measures the disk space the folders of the home folder take. Every operation is synchronous and
// keeps no state; a walk can take long, so callers run it off the main thread. Paths are plain
// absolute file-system paths.
class StorageScanner {
public:
    using CancelTest = std::function<bool()>;

    struct Volume {
        qint64 total = 0;
        qint64 available = 0;
    };

    // Home-relative folders that hold other applications' private data, mail, browser data, the
    // trash and this application's own data. They are never walked, only reported as skipped.
    static const QSet<QString>& protectedSubpaths();

    // The folder outside the home where self-contained applications are installed; the last root.
    static QString applicationsRoot();

    // The home folder's visible subfolders, then the applications root. A link to a folder counts
    // only when linksWithinHome() allows where it leads.
    static QStringList defaultRoots(const QString& home);
    // Whether a link's resolved `target` lies inside the (resolved) home and outside every
    // protected folder.
    static bool linksWithinHome(const QString& target, const QString& canonicalHome);

    // Measures every root in order until `isCancelled` answers true (asked before each root and
    // every 2000 entries of a walk), then reads the volume holding `home`. A cancelled scan
    // returns what was measured so far.
    static ostrel::StorageReport scan(const QStringList& roots, const QString& home, const QDateTime& now, bool gentle,
        const CancelTest& isCancelled);

    // One top-level folder's tree, or nothing when the folder cannot be listed (its name is then
    // added to `skipped`). The walk follows no symbolic link, stays on the folder's file system,
    // counts allocated blocks, and counts a file with several hard links once.
    static std::optional<ostrel::FolderUsage> measure(
        const QString& folder, const QString& home, bool gentle, QStringList& skipped, const CancelTest& isCancelled);

    // The capacity of the volume holding `path`; 0 for what cannot be read.
    static Volume volume(const QString& path);
};

} // namespace platform
