#include "Platform/Linux/StorageScanner.h"

#include "OstrelCore/Services/FolderTally.h"
#include "OstrelCore/Services/LargestFirst.h"
#include "OstrelCore/Services/ScanPace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <set>
#include <utility>

#include <dirent.h>
#include <fts.h>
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
            m_longest = std::max<qsizetype>(m_longest, encoded.size());
            m_relative.insert(encoded);
        }
    }

    // The home-relative path of `path` when it is a protected folder.
    std::optional<QString> match(const char* path, std::size_t length) const
    {
        const auto prefixLength = static_cast<std::size_t>(m_prefix.size());
        if (length <= prefixLength || length - prefixLength > static_cast<std::size_t>(m_longest)
            || std::memcmp(path, m_prefix.constData(), prefixLength) != 0)
            return std::nullopt;
        const QByteArray relative(path + prefixLength, static_cast<qsizetype>(length - prefixLength));
        if (!m_relative.contains(relative))
            return std::nullopt;
        return QFile::decodeName(relative);
    }

private:
    QByteArray m_prefix;
    QSet<QByteArray> m_relative;
    qsizetype m_longest = 0;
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
    QByteArray encoded = QFile::encodeName(path);
    if (!canList(encoded)) {
        skipped.append(name);
        return std::nullopt;
    }

    // A link given as the folder itself is followed; links inside it are not.
    char* rootPaths[] = {encoded.data(), nullptr};
    FTS* walk = fts_open(rootPaths, FTS_PHYSICAL | FTS_COMFOLLOW | FTS_NOCHDIR | FTS_XDEV, nullptr);
    if (!walk)
        return std::nullopt;

    const ProtectedMatcher protectedFolders(home);
    ostrel::ScanPace pace(gentle, isCancelled);
    ostrel::FolderTally tally;
    std::set<std::pair<dev_t, ino_t>> linkedFiles;
    QString subfolder;

    while (FTSENT* entry = fts_read(walk)) {
        if (entry->fts_level == FTS_ROOTLEVEL || entry->fts_info == FTS_DP)
            continue;
        if (!pace.step())
            break;
        if (auto relative = protectedFolders.match(entry->fts_path, entry->fts_pathlen)) {
            fts_set(walk, entry, FTS_SKIP);
            skipped.append(*relative);
            continue;
        }
        switch (entry->fts_info) {
        case FTS_D:
            if (entry->fts_level == 1)
                subfolder = QFile::decodeName(entry->fts_name);
            continue;
        case FTS_F:
        case FTS_DEFAULT:
            break;
        default:
            // Links, unreadable folders and entries whose status cannot be read are not counted.
            continue;
        }
        const struct stat& status = *entry->fts_statp;
        qint64 bytes = static_cast<qint64>(status.st_blocks) * statBlockSize;
        // The blocks of a file with several names are counted at the first name met.
        if (status.st_nlink > 1 && !linkedFiles.emplace(status.st_dev, status.st_ino).second)
            bytes = 0;
        if (entry->fts_level == 1)
            tally.addLoose(bytes);
        else
            tally.addInside(subfolder, bytes);
    }
    fts_close(walk);
    return tally.usage(path, name);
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
