#pragma once

#include "OstrelCore/Monitor/FolderTally.h"
#include "OstrelCore/Monitor/ScanPace.h"
#include "Platform/Linux/ProtectedFolders.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace platform {

// One walk below a top-level folder into its tally of allocated bytes. Entries are read relative
// to their open folder (no path is resolved twice), links are never followed, folders on another
// file system are not entered, and a file with several hard links is counted once. Each of the
// first 64 levels of the tree holds one open folder while it is walked; deeper folders are listed
// whole and closed, and what they hold is reached by path.
class FolderWalk {
public:
    FolderWalk(
        const ProtectedFolders& protectedFolders, bool gentle, QStringList& skipped, std::function<bool()> isCancelled);

    // Walks the folder open as `folder` (and closes it); `path` is its path. False when the folder
    // cannot be read at all.
    bool run(int folder, std::string path);

    const ostrel::FolderTally& tally() const { return m_tally; }

private:
    using Identity = std::pair<dev_t, ino_t>;

    void walk(int folder, int level, Identity identity);
    void visit(int folder, const char* name, int level);
    void visitEntry(int folder, const char* name, int level);
    void enter(int folder, const char* name, int level, const struct stat& status);

    const ProtectedFolders& m_protected;
    ostrel::ScanPace m_pace;
    QStringList& m_skipped;
    ostrel::FolderTally m_tally;
    std::set<Identity> m_linkedFiles;
    std::vector<Identity> m_ancestors;
    std::string m_path;
    QString m_subfolder;
    dev_t m_device = 0;
    bool m_stopped = false;
};

} // namespace platform
