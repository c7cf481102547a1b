#include "OstrelCore/Database/PersistableRecord.h"

#include "OstrelCore/Database/DatabaseError.h"

namespace ostrel::RecordStatements {

namespace {

// "a = :a AND b = :b" over the key columns; names are the record type's own, never outside input.
QString keyCondition(const QStringList& key)
{
    QStringList parts;
    for (const QString& column : key)
        parts.append(QStringLiteral("%1 = :%1").arg(column));
    return parts.join(QStringLiteral(" AND "));
}

void bindNamed(Statement& statement, const ColumnValues& values, const QStringList& only = {})
{
    for (const auto& [column, value] : values) {
        if (only.isEmpty() || only.contains(column))
            statement.bind(u':' + column, value);
    }
}

} // namespace

void insert(Connection& c, const QString& table, const ColumnValues& values)
{
    QStringList columns;
    QStringList parameters;
    for (const auto& entry : values) {
        columns.append(entry.first);
        parameters.append(u':' + entry.first);
    }
    Statement statement = c.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u", "), parameters.join(u", ")));
    bindNamed(statement, values);
    statement.execute();
}

qint64 update(Connection& c, const QString& table, const QStringList& key, const ColumnValues& values)
{
    QStringList assignments;
    for (const auto& entry : values) {
        if (!key.contains(entry.first))
            assignments.append(QStringLiteral("%1 = :%1").arg(entry.first));
    }
    Statement statement
        = c.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(u", "), keyCondition(key)));
    bindNamed(statement, values);
    return statement.execute();
}

qint64 remove(Connection& c, const QString& table, const QStringList& key, const ColumnValues& values)
{
    Statement statement = c.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, keyCondition(key)));
    bindNamed(statement, values, key);
    return statement.execute();
}

} // namespace ostrel::RecordStatements
