#pragma once

#include "OstrelCore/Database/DatabaseValue.h"
#include "OstrelCore/Database/Row.h"

#include <QHash>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace ostrel {

class Connection;

// One prepared statement. Arguments are only ever bound, never spliced into the text. One that a
// Connection handed out goes back to it when dropped, reset and unbound, to be reused.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds by position, counted from 1.
    Statement& bind(int index, const DatabaseValue& value);
    // Binds by parameter name, written with its prefix (":name").
    Statement& bind(const QString& name, const DatabaseValue& value);
    // Binds every argument in order, from position 1.
    template <typename... Args>
    Statement& bindAll(const Args&... args)
    {
        int index = 1;
        (bind(index++, DatabaseValue(args)), ...);
        return *this;
    }

    // Steps once; true while a row is ready to read through `row()`.
    bool step();
    Row row() const { return Row(*this); }
    // Runs to completion and returns the number of rows changed.
    qint64 execute();

    template <typename F>
    void forEach(F&& visit)
    {
        while (step())
            visit(row());
    }
    // Every row made into a value by `decode(const Row&)`.
    template <typename T, typename F>
    QList<T> fetchAll(F&& decode)
    {
        QList<T> result;
        forEach([&](const Row& r) { result.append(decode(r)); });
        return result;
    }

    const QString& sql() const { return m_sql; }

private:
    friend class Row;
    friend class Connection;
    Statement(Connection* home, sqlite3* db, sqlite3_stmt* statement, QString sql);
    [[noreturn]] void fail(int code) const;
    int columnIndex(const QString& name) const;

    Connection* m_home = nullptr;
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
    mutable QHash<QString, int> m_columns;
};

} // namespace ostrel
