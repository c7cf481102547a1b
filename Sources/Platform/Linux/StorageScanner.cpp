#include "Platform/Linux/StorageScanner.h"

#include "OstrelCore/Services/FolderTally.h"
#include "OstrelCore/Services/LargestFirst.h"
#include "OstrelCore/Services/ScanPace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace platform {

namespace {

// Allocated bytes of a file: st_blocks counts 512-byte units whatever the file system's block size.
constexpr qint64 statBlockSize = 512;

bool canList(const QByteArray& path)
{
    DIR* dir = opendir(path.constData());
    if (!dir)
        return false;
    closedir(dir);
    return true;
}

// Recognises the protected folders among the entries of a walk by their raw path bytes, so that
// the millions of ordinary entries cost one length and prefix comparison each.
class ProtectedMatcher {
public:
    explicit ProtectedMatcher(const QString& home)
        : m_prefix(QFile::encodeName(QDir::cleanPath(home)) + '/')
    {
        for (const QString& relative : StorageScanner::protectedSubpaths()) {
            const QByteArray encoded = QFile::encodeName(relative);
            m_longest = std::max(m_longest, static_cast<std::size_t>(encoded.size()));
            m_relative.insert(encoded);
        }
    }

    // The home-relative path of `path` when it is a protected folder.
    std::optional<QString> match(const std::string& path) const
    {
        const auto prefixLength = static_cast<std::size_t>(m_prefix.size());
        if (path.size() <= prefixLength || path.size() - prefixLength > m_longest
            || path.compare(0, prefixLength, m_prefix.constData()) != 0)
            return std::nullopt;
        const QByteArray relative(path.data() + prefixLength, static_cast<qsizetype>(path.size() - prefixLength));
        if (!m_relative.contains(relative))
            return std::nullopt;
        return QFile::decodeName(relative);
    }

private:
    QByteArray m_prefix;
    QSet<QByteArray> m_relative;
    std::size_t m_longest = 0;
};

// One walk below a top-level folder. Entries are read relative to their open folder (no path is
// resolved twice), links are never followed, and folders on another file system are not entered.
class TreeWalk {
public:
    TreeWalk(const QString& home, bool gentle, QStringList& skipped, const StorageScanner::CancelTest& isCancelled)
        : m_protected(home), m_pace(gentle, isCancelled), m_skipped(skipped)
    {
    }

    // Walks the folder open at `folder` (which it closes); false when it could not be read.
    bool run(int folder, std::string path)
    {
        struct stat status {};
        if (fstat(folder, &status) != 0) {
            close(folder);
            return false;
        }
        m_device = status.st_dev;
        m_path = std::move(path);
        walk(folder, 1, {status.st_dev, status.st_ino});
        return true;
    }

    const ostrel::FolderTally& tally() const { return m_tally; }

private:
    using Identity = std::pair<dev_t, ino_t>;

    void walk(int folder, int level, Identity identity)
    {
        DIR* listing = fdopendir(folder);
        if (!listing) {
            close(folder);
            return;
        }
        m_ancestors.push_back(identity);
        while (!m_stopped) {
            const dirent* entry = readdir(listing);
            if (!entry)
                break;
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            visit(dirfd(listing), entry->d_name, level);
        }
        m_ancestors.pop_back();
        closedir(listing);
    }

    void visit(int folder, const char* name, int level)
    {
        if (!m_pace.step()) {
            m_stopped = true;
            return;
        }
        const std::size_t parentLength = m_path.size();
        m_path.append(1, '/').append(name);
        visitEntry(folder, name, level);
        m_path.resize(parentLength);
    }

    void visitEntry(int folder, const char* name, int level)
    {
        if (auto relative = m_protected.match(m_path)) {
            m_skipped.append(*relative);
            return;
        }
        struct stat status {};
        if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (S_ISDIR(status.st_mode)) {
            enter(folder, name, level, status);
            return;
        }
        // Links are neither counted nor followed.
        if (S_ISLNK(status.st_mode))
            return;
        qint64 bytes = static_cast<qint64>(status.st_blocks) * statBlockSize;
        // The blocks of a file with several names are counted at the first name met.
        if (status.st_nlink > 1 && !m_linkedFiles.emplace(status.st_dev, status.st_ino).second)
            bytes = 0;
        if (level == 1)
            m_tally.addLoose(bytes);
        else
            m_tally.addInside(m_subfolder, bytes);
    }

    void enter(int folder, const char* name, int level, const struct stat& status)
    {
        const Identity identity{status.st_dev, status.st_ino};
        if (status.st_dev != m_device || std::find(m_ancestors.begin(), m_ancestors.end(), identity) != m_ancestors.end())
            return;
        if (level == 1)
            m_subfolder = QFile::decodeName(name);
        // An unreadable folder is simply not counted.
        const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0)
            walk(inner, level + 1, identity);
    }

    ProtectedMatcher m_protected;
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

} // namespace

const QSet<QString>& StorageScanner::protectedSubpaths()
{
    static const QSet<QString> paths{
        QStringLiteral(".var/app"),               // sandboxed (Flatpak) applications' private data
        QStringLiteral(".thunderbird"),           // mail
        QStringLiteral(".local/share/evolution"), // mail
        QStringLiteral(".mozilla"),               // browser data
        QStringLiteral(".config/google-chrome"),  // browser data
        QStringLiteral(".config/chromium"),       // browser data
        QStringLiteral(".local/share/Tavrin"),    // this application's own data folder
        QStringLiteral(".local/share/Trash"),     // the desktop's trash
    };
    return paths;
}

QString StorageScanner::applicationsRoot()
{
    // Applications that install as one self-contained folder go to /opt; /usr is the system's own.
    return QStringLiteral("/opt");
}

QStringList StorageScanner::defaultRoots(const QString& home)
{
    // Hidden names are left out by the listing; QDir::Dirs keeps links that lead to a folder.
    const QDir dir(home);
    QStringList roots;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        roots.append(dir.filePath(name));
    roots.append(applicationsRoot());
    return roots;
}

ostrel::StorageReport StorageScanner::scan(const QStringList& roots, const QString& home, const QDateTime& now,
                                           bool gentle, const CancelTest& isCancelled)
{
    ostrel::StorageReport report;
    for (const QString& root : roots) {
        if (isCancelled())
            break;
        if (auto folder = measure(root, home, gentle, report.skipped, isCancelled))
            report.folders.push_back(std::move(*folder));
    }
    const Volume capacity = volume(home);
    report.volumeTotal = capacity.total;
    report.volumeAvailable = capacity.available;
    report.scannedAt = now;
    ostrel::sortLargestFirst(report.folders);
    return report;
}

std::optional<ostrel::FolderUsage> StorageScanner::measure(const QString& folder, const QString& home, bool gentle,
                                                           QStringList& skipped, const CancelTest& isCancelled)
{
    const QString path = QDir::cleanPath(folder);
    const QString name = QFileInfo(path).fileName();
    const QByteArray encoded = QFile::encodeName(path);
    if (!canList(encoded)) {
        skipped.append(name);
        return std::nullopt;
    }

    // A link given as the folder itself is followed; links inside it are not.
    const int opened = open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    TreeWalk walk(home, gentle, skipped, isCancelled);
    if (opened < 0 || !walk.run(opened, encoded.toStdString()))
        return std::nullopt;
    return walk.tally().usage(path, name);
}

StorageScanner::Volume StorageScanner::volume(const QString& path)
{
    struct statvfs status {};
    if (statvfs(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    const auto unit = static_cast<qint64>(status.f_frsize);
    return {static_cast<qint64>(status.f_blocks) * unit, static_cast<qint64>(status.f_bavail) * unit};
}

} // namespace platform
