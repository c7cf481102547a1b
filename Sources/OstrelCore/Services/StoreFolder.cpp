#include "OstrelCore/Services/StoreFolder.h"

#include "OstrelCore/Support/UUIDText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ostrel {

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
    if (!isUUIDText(entry.completeBaseName()) || entry.isSymLink())
        return;
    if (entry.isDir())
        QDir(entry.filePath()).removeRecursively(); // removes links inside, never their targets
    else if (entry.isFile())
        QFile::remove(entry.filePath());
}

} // namespace ostrel
