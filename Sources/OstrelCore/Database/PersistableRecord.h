#pragma once

#include "OstrelCore/Database/Connection.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

namespace ostrel {

// Every column of a row, in table order.
using ColumnValues = QList<std::pair<QString, DatabaseValue>>;

// Reading and writing whole records. A record type R provides
//     static QString databaseTableName();
//     static QStringList primaryKeyColumns();
//     ColumnValues columnValues() const;      // every column; an absent value as NULL
//     static R fromRow(const Row&);           // throws DatabaseError when a row does not decode
namespace RecordStatements {
void insert(Connection& c, const QString& table, const ColumnValues& values);
qint64 update(Connection& c, const QString& table, const QStringList& key, const ColumnValues& values);
qint64 remove(Connection& c, const QString& table, const QStringList& key, const ColumnValues& values);
} // namespace RecordStatements

template <typename R>
void insertRecord(Connection& c, const R& record)
{
    RecordStatements::insert(c, R::databaseTableName(), record.columnValues());
}

// Rewrites every column of the row with the record's primary key; returns the rows changed.
template <typename R>
qint64 updateRecord(Connection& c, const R& record)
{
    return RecordStatements::update(c, R::databaseTableName(), R::primaryKeyColumns(), record.columnValues());
}

template <typename R>
qint64 deleteRecord(Connection& c, const R& record)
{
    return RecordStatements::remove(c, R::databaseTableName(), R::primaryKeyColumns(), record.columnValues());
}

// Every column of the rows that `clauses` selects: the program's own text after
// "SELECT * FROM table ", with every outside value passed as an argument.
template <typename R, typename... Args>
Statement selectRecords(Connection& c, const QString& clauses, const Args&... args)
{
    Statement query = c.prepare(QStringLiteral("SELECT * FROM %1 %2").arg(R::databaseTableName(), clauses));
    query.bindAll(args...);
    return query;
}

template <typename R, typename... Args>
QList<R> fetchRecords(Connection& c, const QString& clauses, const Args&... args)
{
    return selectRecords<R>(c, clauses, args...).template fetchAll<R>(&R::fromRow);
}

// Whether `clauses` select any row.
template <typename R, typename... Args>
bool recordExists(Connection& c, const QString& clauses, const Args&... args)
{
    return selectRecords<R>(c, clauses + QStringLiteral(" LIMIT 1"), args...).step();
}

// The first row that `clauses` selects, if any; the rest are never read.
template <typename R, typename... Args>
std::optional<R> fetchFirstRecord(Connection& c, const QString& clauses, const Args&... args)
{
    Statement query = selectRecords<R>(c, clauses, args...);
    if (!query.step())
        return std::nullopt;
    return R::fromRow(query.row());
}

} // namespace ostrel
