#include "OstrelCore/Capture/ShelfStore.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/UUIDText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ostrel {

namespace {

constexpr qsizetype maxNameLength = 180;
// What a file name may take on Linux file systems, in UTF-8.
constexpr qsizetype maxNameBytes = 255;

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The name's first characters up to the length limit, fewer where the bytes run out first, so that
// a long name in a script of several bytes a letter still makes a file; never half a character.
QString shortened(const QString& name)
{
    QString kept;
    qsizetype bytes = 0;
    const QStringList characters = Graphemes::split(name);
    for (qsizetype i = 0; i < std::min(characters.size(), maxNameLength); ++i) {
        bytes += characters[i].toUtf8().size();
        if (bytes > maxNameBytes)
            break;
        kept += characters[i];
    }
    return kept;
}

} // namespace

ShelfStore::ShelfStore(DatabaseManager& db, const QString& directory)
    : ItemStore(db, directory)
{
}

std::optional<ShelfItem> ShelfStore::addCopy(
    const QString& sourcePath, ShelfKind kind, const QDateTime& at, qint64 limit)
{
    const QString source = absolutePath(sourcePath);
    if (contains(QStringLiteral("original_path"), source))
        return std::nullopt;
    const QString folder = m_folder.newEntryPath();
    const QString name = QFileInfo(source).fileName();
    const QString copy = folder + u'/' + name;
    if (!QDir().mkpath(folder) || !QFile::copy(source, copy)) {
        m_folder.removeEntry(folder);
        throw OstrelError::invalid(QStringLiteral("“%1” could not be copied to the shelf.").arg(name));
    }
    const ShelfItem item {newUUIDText(), kind, copy, source, name, true, false, at};
    insert(item, limit, folder);
    return item;
}

QString ShelfStore::newOwnedLocation(const QString& name) const
{
    const QString folder = m_folder.newEntryPath();
    if (!QDir().mkpath(folder))
        throw OstrelError::invalid(QStringLiteral("The shelf folder could not be written to."));
    QString cleaned = QString(name).replace(u'/', u'-').replace(u':', u'.').trimmed();
    // "." and ".." would name the folder or the shelf itself rather than a file in it.
    if (cleaned == u"." || cleaned == u"..")
        cleaned.clear();
    return folder + u'/' + (cleaned.isEmpty() ? QStringLiteral("Untitled") : shortened(cleaned));
}

ShelfItem ShelfStore::addOwned(const QString& filePath, ShelfKind kind, const QDateTime& at, qint64 limit)
{
    const QString path = absolutePath(filePath);
    if (!path.startsWith(directory() + u'/'))
        throw OstrelError::invalid(QStringLiteral("File is outside the shelf folder."));
    const ShelfItem item {
        newUUIDText(), kind, path, std::nullopt, QFileInfo(path).fileName(), true, kind == ShelfKind::voice, at};
    insert(item, limit, std::nullopt);
    return item;
}

std::optional<ShelfItem> ShelfStore::addReference(const QString& filePath, const QDateTime& at, qint64 limit)
{
    const QString path = absolutePath(filePath);
    if (contains(QStringLiteral("file_path"), path))
        return std::nullopt;
    const ShelfItem item {newUUIDText(), ShelfKind::file, path, path, QFileInfo(path).fileName(), false, false, at};
    insert(item, limit, std::nullopt);
    return item;
}

std::optional<QString> ShelfStore::ownedEntry(const ShelfItem& item) const
{
    // An owned file's own folder; a referenced file is the user's and never deleted.
    if (!item.ownedCopy)
        return std::nullopt;
    return QFileInfo(item.filePath).path();
}

bool ShelfStore::contains(const QString& column, const QString& path) const
{
    return m_db.read(
        [&](Connection& c) { return recordExists<ShelfItem>(c, QStringLiteral("WHERE %1 = ?").arg(column), path); });
}

} // namespace ostrel
