#include "OstrelCore/Database/DatabaseRepair.h"

#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/DatabaseMigrator.h"
#include "OstrelCore/Models/OstrelError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace ostrel::DatabaseRepair {

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, CloseDatabase>;
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Query = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

bool isDamageCode(int code)
{
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

Handle openFile(const QString& path, int flags)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    Handle handle(raw);
    if (rc != SQLITE_OK)
        return nullptr;
    sqlite3_extended_result_codes(raw, 1);
    return handle;
}

Query prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr);
    return Query(raw);
}

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The tables of the fresh schema with their columns; the record of migrations is already there.
QList<std::pair<QString, QStringList>> tablesOf(sqlite3* fresh)
{
    QList<std::pair<QString, QStringList>> tables;
    const Query names = prepare(fresh,
        QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' AND name <> '%1'")
            .arg(QLatin1String(DatabaseMigrator::bookkeepingTable)));
    while (names && sqlite3_step(names.get()) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)));
        QStringList columns;
        const Query info = prepare(fresh, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
        while (info && sqlite3_step(info.get()) == SQLITE_ROW)
            columns.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1))));
        tables.append({table, columns});
    }
    return tables;
}

// Copies the rows of `table` in rowid order. A damaged page ends a scan; the next one starts
// further on, at gaps that double, so that the rows past the damage are still found.
void copyTable(sqlite3* damaged, sqlite3* fresh, const QString& table, const QStringList& columns)
{
    QStringList quotedColumns;
    for (const QString& column : columns)
        quotedColumns.append(quoted(column));
    const Query insert = prepare(fresh,
        QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
            .arg(quoted(table), quotedColumns.join(u", "),
                QStringList(columns.size(), QStringLiteral("?")).join(u", ")));
    if (!insert)
        return;
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid")
                               .arg(quotedColumns.join(u", "), quoted(table));
    constexpr sqlite3_int64 none = std::numeric_limits<sqlite3_int64>::min();
    // A damaged page holds a few hundred rowids: they are stepped over one by one, and a longer
    // unreadable stretch by doubling steps, up to past any table of ours.
    constexpr sqlite3_int64 singleSteps = 4096;
    constexpr sqlite3_int64 farthest = sqlite3_int64(1) << 40;
    sqlite3_int64 last = none; // the rowid of the last row copied
    for (sqlite3_int64 skip = 0; skip <= farthest;) {
        const Query rows = prepare(damaged, select);
        if (!rows)
            return; // the table itself is unreadable, or missing in the damaged file
        sqlite3_bind_int64(rows.get(), 1, skip == 0 ? last : (last == none ? 0 : last) + skip);
        int rc = SQLITE_ROW;
        bool copied = false;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            last = sqlite3_column_int64(rows.get(), 0);
            copied = true;
            for (int i = 0; i < columns.size(); ++i)
                sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(rows.get(), i + 1));
            sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
        }
        if (rc == SQLITE_DONE)
            return;
        skip = copied ? 1 : (skip < singleSteps ? skip + 1 : skip * 2);
    }
}

QString freeName(const QString& path, const QDateTime& now)
{
    const QString base = path + QStringLiteral(".damaged-") + now.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-wal")); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

void moveFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 && errno != ENOENT)
        throw OstrelError::invalid(QStringLiteral("Could not move the damaged database %1 aside: %2")
                                       .arg(from, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

bool isIntact(const QString& path)
{
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return true;
    const Handle db = openFile(path, SQLITE_OPEN_READONLY);
    if (!db)
        return true;
    const Query check = prepare(db.get(), QStringLiteral("PRAGMA quick_check"));
    if (!check)
        return !isDamageCode(sqlite3_extended_errcode(db.get()));
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW)
        return !isDamageCode(rc) && !isDamageCode(sqlite3_extended_errcode(db.get()));
    return qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)), "ok") == 0;
}

bool isDamage(const DatabaseError& error)
{
    return isDamageCode(error.code());
}

QString keepAndRebuild(
    const QString& path, const QDateTime& now, const std::function<void(const QString&)>& createSchema)
{
    // Renamed, not copied: the damaged bytes stay exactly as they were, log included.
    const QString kept = freeName(path, now);
    moveFile(path, kept);
    moveFile(path + QStringLiteral("-wal"), kept + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm")); // an index of the log, rebuilt on demand

    createSchema(path);
    const Handle fresh = openFile(path, SQLITE_OPEN_READWRITE);
    if (!fresh)
        throw OstrelError::invalid(QStringLiteral("Could not open the fresh database %1").arg(path));
    // Read only: nothing is ever written into the damaged file.
    if (const Handle damaged = openFile(kept, SQLITE_OPEN_READONLY)) {
        sqlite3_exec(fresh.get(), "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [table, columns] : tablesOf(fresh.get()))
            copyTable(damaged.get(), fresh.get(), table, columns);
        sqlite3_exec(fresh.get(), "COMMIT", nullptr, nullptr, nullptr);
    }
    return kept;
}

} // namespace ostrel::DatabaseRepair
