#pragma once

#include "OstrelCore/Capture/StoreFolder.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Database/PersistableRecord.h"
#include "OstrelCore/Support/StorageLog.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace ostrel {

// What the shelf and the clipboard history share: rows of one record type (with `id`, `pinned`
// and `created_at`), each owning at most one entry of the store's folder, kept to a number of
// unpinned rows. Every numbered step is its own transaction; failures are thrown.
template <typename Record>
class ItemStore {
public:
    ItemStore(DatabaseManager& db, const QString& directory)
        : m_db(db)
        , m_folder(directory)
    {
    }
    virtual ~ItemStore() = default;
    ItemStore(const ItemStore&) = delete;
    ItemStore& operator=(const ItemStore&) = delete;

    const QString& directory() const { return m_folder.path(); }

    // Pinned first, then newest first.
    QList<Record> items() const
    {
        return m_db.read([](Connection& c) {
            return fetchRecords<Record>(c, QStringLiteral("ORDER BY pinned DESC, created_at DESC"));
        });
    }

    // An id without a row changes nothing.
    void setPinned(const QString& id, bool pinned)
    {
        m_db.write([&](Connection& c) {
            c.execute(
                QStringLiteral("UPDATE %1 SET pinned = ? WHERE id = ?").arg(Record::databaseTableName()), pinned, id);
        });
    }

    // Deletes the row, then its own entry of the folder (a failure there is ignored); an unknown id
    // is no error. The file is never touched when the row could not be deleted.
    void remove(const QString& id)
    {
        const std::optional<Record> record
            = m_db.read([&](Connection& c) { return fetchFirstRecord<Record>(c, QStringLiteral("WHERE id = ?"), id); });
        if (!record)
            return;
        m_db.write([&](Connection& c) { deleteRecord(c, *record); });
        if (const std::optional<QString> entry = ownedEntry(*record))
            m_folder.removeEntry(*entry);
    }

    // Keeps the newest `limit` unpinned rows (none for a negative limit); pinned rows stay. The
    // first failure stops and is thrown, and what was removed before it stays removed.
    void prune(qint64 limit)
    {
        const QList<Record> surplus = m_db.read([&](Connection& c) {
            return fetchRecords<Record>(c,
                QStringLiteral("WHERE pinned = 0 ORDER BY created_at DESC LIMIT -1 OFFSET ?"),
                std::max<qint64>(limit, 0));
        });
        for (const Record& record : surplus)
            remove(record.id);
    }

    void clear(bool includingPinned)
    {
        for (const Record& record : items()) {
            if (includingPinned || !record.pinned)
                remove(record.id);
        }
    }

protected:
    // The entry of the folder that the record owns (and that goes with it), if any.
    virtual std::optional<QString> ownedEntry(const Record& record) const = 0;

    // Stores a new row. When that fails the entry the add just wrote goes too; once it is stored,
    // the add stands even when the prune after it fails.
    void insert(const Record& record, qint64 limit, const std::optional<QString>& writtenEntry)
    {
        try {
            m_db.write([&](Connection& c) { insertRecord(c, record); });
        } catch (...) {
            if (writtenEntry)
                m_folder.removeEntry(*writtenEntry);
            throw;
        }
        runLoggingFailure("Pruning after an add", [&] { prune(limit); });
    }

    DatabaseManager& m_db;
    const StoreFolder m_folder;
};

} // namespace ostrel
