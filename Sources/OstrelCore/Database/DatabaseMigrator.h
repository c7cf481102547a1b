#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ostrel {

class Connection;
class ConnectionPool;

// Named schema migrations applied in the order they were registered. Each runs at most once per
// database, in its own write transaction, and is recorded by name in the table
// `bookkeepingTable` of the same database; a failing migration rolls back whole and is thrown,
// while the ones applied before it stay recorded. A database that records a migration this
// migrator does not know is refused, before anything is written.
class DatabaseMigrator {
public:
    using Migration = std::function<void(Connection&)>;

    static constexpr const char* bookkeepingTable = "schema_migrations";

    void registerMigration(const QString& name, Migration migration);
    QStringList names() const;
    void migrate(ConnectionPool& pool) const;

    // The names recorded as applied, in the order they were applied.
    static QStringList appliedMigrations(Connection& connection);

private:
    struct Entry {
        QString name;
        Migration migration;
    };
    std::vector<Entry> m_migrations;
};

// "index_" + table + "_on_" + the columns joined by "_".
QString indexName(const QString& table, const QStringList& columns);
// A plain index on trusted table and column names, named by `indexName`.
void createIndex(Connection& connection, const QString& table, const QStringList& columns);

} // namespace ostrel
