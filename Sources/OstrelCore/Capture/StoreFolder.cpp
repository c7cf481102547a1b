#include "OstrelCore/Capture/StoreFolder.h"

#include "OstrelCore/Support/UUIDText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel {

namespace {

// Opens the folder `name` inside `parent` without following a link; -1 for a link or a non-folder.
int openFolderAt(int parent, const char* name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Empties the open folder `folder`. Every step is relative to a folder opened without following
// links, so an entry swapped for a link mid-way is unlinked itself and never leads elsewhere.
void removeContents(int folder)
{
    const int listed = ::dup(folder);
    if (listed < 0)
        return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const char* name = entry->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        if (const int child = openFolderAt(folder, name); child >= 0) {
            removeContents(child);
            ::close(child);
            ::unlinkat(folder, name, AT_REMOVEDIR);
        } else {
            ::unlinkat(folder, name, 0);
        }
    }
    ::closedir(entries);
}

} // namespace

StoreFolder::StoreFolder(QString path)
    : m_path(QDir::cleanPath(path))
{
    QDir().mkpath(m_path);
}

QString StoreFolder::newEntryPath(const QString& suffix) const
{
    return m_path + u'/' + newUUIDText() + suffix;
}

void StoreFolder::removeEntry(const QString& entryPath) const
{
    const QFileInfo entry(QDir::cleanPath(entryPath));
    const QString folder = QFileInfo(m_path).canonicalFilePath();
    // Stored paths come from the database, which the user (or an older build) may have changed:
    // nothing outside the folder, and nothing a link points to, is ever deleted.
    if (!entry.isAbsolute() || folder.isEmpty() || QFileInfo(entry.path()).canonicalFilePath() != folder)
        return;
    if (!isUUIDText(entry.completeBaseName()))
        return;
    // A store folder that is itself a link leads somewhere else: nothing there is ours to delete.
    const int parent = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (parent < 0)
        return;
    const QByteArray name = QFile::encodeName(entry.fileName());
    struct stat status { };
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(status.st_mode)) {
        if (const int child = openFolderAt(parent, name.constData()); child >= 0) {
            removeContents(child);
            ::close(child);
            ::unlinkat(parent, name.constData(), AT_REMOVEDIR);
        } else if (S_ISREG(status.st_mode)) {
            // Were the file swapped for a link meanwhile, unlinking removes the link, never its target.
            ::unlinkat(parent, name.constData(), 0);
        }
    }
    ::close(parent);
}

} // namespace ostrel
