#include "OstrelCore/Database/DatabaseMigrator.h"

#include "OstrelCore/Database/ConnectionPool.h"
#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Models/OstrelError.h"

#include <algorithm>

namespace ostrel {

namespace {

QString table()
{
    return QString::fromLatin1(DatabaseMigrator::bookkeepingTable);
}

bool isRecorded(Connection& connection, const QString& name)
{
    Statement query = connection.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE name = ?").arg(table()));
    query.bindAll(name);
    return query.step();
}

} // namespace

void DatabaseMigrator::registerMigration(const QString& name, Migration migration)
{
    const bool taken
        = std::any_of(m_migrations.begin(), m_migrations.end(), [&](const Entry& e) { return e.name == name; });
    if (taken)
        throw DatabaseError(0, QStringLiteral("The migration %1 is registered twice").arg(name));
    m_migrations.push_back({name, std::move(migration)});
}

QStringList DatabaseMigrator::names() const
{
    QStringList result;
    for (const Entry& entry : m_migrations)
        result.append(entry.name);
    return result;
}

void DatabaseMigrator::migrate(ConnectionPool& pool) const
{
    // A newer release may have renamed or dropped what this one writes: such a file is read, never written.
    const QStringList unknown = pool.read([&](Connection& c) {
        QStringList result;
        if (!c.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"))
                 .bindAll(table())
                 .step())
            return result;
        const QStringList known = names();
        for (const QString& name : appliedMigrations(c)) {
            if (!known.contains(name))
                result.append(name);
        }
        return result;
    });
    if (!unknown.isEmpty())
        throw OstrelError::invalid(
            QStringLiteral("The database was written by a newer version of Tavrin (it has the changes %1, which this "
                           "version does not know). It was left as it is; use the newer version.")
                .arg(unknown.join(QStringLiteral(", "))));
    pool.write([](Connection& c) {
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT PRIMARY KEY NOT NULL)").arg(table()));
    });
    for (const Entry& entry : m_migrations) {
        pool.write([&](Connection& c) {
            if (isRecorded(c, entry.name))
                return;
            entry.migration(c);
            c.execute(QStringLiteral("INSERT INTO %1 (name) VALUES (?)").arg(table()), entry.name);
        });
    }
}

QStringList DatabaseMigrator::appliedMigrations(Connection& connection)
{
    Statement query = connection.prepare(QStringLiteral("SELECT name FROM %1 ORDER BY rowid").arg(table()));
    return query.fetchAll<QString>([](const Row& row) { return row.text(QStringLiteral("name")); });
}

QString indexName(const QString& table, const QStringList& columns)
{
    return QStringLiteral("index_%1_on_%2").arg(table, columns.join(u'_'));
}

void createIndex(Connection& connection, const QString& table, const QStringList& columns)
{
    connection.execute(
        QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(indexName(table, columns), table, columns.join(u", ")));
}

} // namespace ostrel
