#include "Platform/Linux/StorageScanner.h"

#include "OstrelCore/Monitor/LargestFirst.h"
#include "Platform/Linux/FolderWalk.h"
#include "Platform/Linux/ProtectedFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>

namespace platform {

namespace {

bool canList(const QByteArray& path)
{
    DIR* dir = opendir(path.constData());
    if (!dir)
        return false;
    closedir(dir);
    return true;
}

} // namespace

const QSet<QString>& StorageScanner::protectedSubpaths()
{
    static const QSet<QString> paths {
        QStringLiteral(".var/app"), // sandboxed (Flatpak) applications' private data
        QStringLiteral(".thunderbird"), // mail
        QStringLiteral(".local/share/evolution"), // mail
        QStringLiteral(".mozilla"), // browser data
        QStringLiteral(".config/google-chrome"), // browser data
        QStringLiteral(".config/chromium"), // browser data
        QStringLiteral(".local/share/Tavrin"), // this application's own data folder
        QStringLiteral(".local/share/Trash"), // the desktop's trash
    };
    return paths;
}

QString StorageScanner::applicationsRoot()
{
    // Applications that install as one self-contained folder go to /opt; /usr is the system's own.
    return QStringLiteral("/opt");
}

bool StorageScanner::linksWithinHome(const QString& target, const QString& canonicalHome)
{
    // A link may lead anywhere: it is measured only when it stays among the home's own folders,
    // never outside the home and never into a folder that is not walked.
    if (target.isEmpty() || canonicalHome.isEmpty() || !target.startsWith(canonicalHome + u'/'))
        return false;
    const QString relative = target.mid(canonicalHome.size() + 1);
    const QSet<QString>& closed = protectedSubpaths();
    return std::none_of(closed.begin(), closed.end(),
        [&](const QString& folder) { return relative == folder || relative.startsWith(folder + u'/'); });
}

QStringList StorageScanner::defaultRoots(const QString& home)
{
    // Hidden names are left out by the listing; QDir::Dirs keeps links that lead to a folder.
    const QDir dir(home);
    const QString canonicalHome = QFileInfo(home).canonicalFilePath();
    QStringList roots;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QFileInfo entry(dir.filePath(name));
        if (entry.isSymLink() && !linksWithinHome(entry.canonicalFilePath(), canonicalHome))
            continue;
        roots.append(entry.filePath());
    }
    roots.append(applicationsRoot());
    return roots;
}

ostrel::StorageReport StorageScanner::scan(
    const QStringList& roots, const QString& home, const QDateTime& now, bool gentle, const CancelTest& isCancelled)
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

std::optional<ostrel::FolderUsage> StorageScanner::measure(
    const QString& folder, const QString& home, bool gentle, QStringList& skipped, const CancelTest& isCancelled)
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
    const ProtectedFolders protectedFolders(home, protectedSubpaths());
    FolderWalk walk(protectedFolders, gentle, skipped, isCancelled);
    if (opened < 0 || !walk.run(opened, encoded.toStdString()))
        return std::nullopt;
    return walk.tally().usage(path, name);
}

StorageScanner::Volume StorageScanner::volume(const QString& path)
{
    struct statvfs status { };
    if (statvfs(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    const auto unit = static_cast<qint64>(status.f_frsize);
    return {static_cast<qint64>(status.f_blocks) * unit, static_cast<qint64>(status.f_bavail) * unit};
}

} // namespace platform
