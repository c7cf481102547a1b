#include "OstrelCore/Capture/ClipboardStore.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/UUIDText.h"

#include <QSaveFile>

namespace ostrel {

namespace {

// Writes through a temporary file that then replaces the target, so no half-written image is
// ever found under its name.
void writeAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw OstrelError::invalid(QStringLiteral("The copied image could not be saved: %1").arg(file.errorString()));
}

} // namespace

ClipboardStore::ClipboardStore(DatabaseManager& db, const QString& directory)
    : ItemStore(db, directory)
{
}

std::optional<ClipboardItem> ClipboardStore::add(
    const ClipboardContent& content, const std::optional<QString>& sourceApp, const QDateTime& at, qint64 limit)
{
    const QString hash = content.hash();
    if (std::optional<ClipboardItem> repeat = withHash(hash)) {
        repeat->createdAt = at;
        if (sourceApp)
            repeat->sourceApp = sourceApp;
        m_db.write([&](Connection& c) { updateRecord(c, *repeat); });
        return repeat;
    }

    ClipboardItem item {newUUIDText(), content.kind(), std::nullopt, std::nullopt, hash, sourceApp, 0, false, at};
    switch (content.kind()) {
    case ClipboardKind::text:
        if (content.string().trimmed().isEmpty())
            return std::nullopt;
        item.text = Graphemes::prefix(content.string(), maxTextLength);
        item.byteSize = item.text->toUtf8().size();
        break;
    case ClipboardKind::link:
        item.text = content.string();
        item.byteSize = item.text->toUtf8().size();
        break;
    case ClipboardKind::image: {
        const QByteArray png = content.imageData();
        if (png.size() > maxImageBytes)
            return std::nullopt;
        item.filePath = m_folder.newEntryPath(QStringLiteral(".png"));
        writeAtomically(*item.filePath, png);
        item.byteSize = png.size();
        break;
    }
    case ClipboardKind::file:
        if (content.filePaths().isEmpty())
            return std::nullopt;
        item.text = content.filePaths().join(u'\n');
        break;
    }
    insert(item, limit, item.filePath);
    return item;
}

void ClipboardStore::touch(const QString& id, const QDateTime& at)
{
    m_db.write([&](Connection& c) {
        c.execute(QStringLiteral("UPDATE clipboard_items SET created_at = ? WHERE id = ?"), at, id);
    });
}

std::optional<QString> ClipboardStore::ownedEntry(const ClipboardItem& item) const
{
    return item.filePath;
}

std::optional<ClipboardItem> ClipboardStore::withHash(const QString& hash) const
{
    return m_db.read([&](Connection& c) {
        return fetchFirstRecord<ClipboardItem>(c, QStringLiteral("WHERE content_hash = ?"), hash);
    });
}

} // namespace ostrel
