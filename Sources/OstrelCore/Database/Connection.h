#pragma once

#include "OstrelCore/Database/Statement.h"

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace ostrel {

// One SQLite connection, closed when the object goes. Used by one thread at a time; the pool
// hands connections out.
class Connection {
public:
    enum class Mode { ReadWriteCreate, ReadWrite };

    // `label` names the connection in diagnostics.
    Connection(const QString& path, Mode mode, QString label);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A statement for `sql`: compiled on first use, then reused, so a statement run on every tick
    // is compiled once. The same text prepared again while in use gets a fresh compilation.
    Statement prepare(const QString& sql);
    // Prepares one statement, binds the arguments in order and runs it; returns the rows changed.
    template <typename... Args>
    qint64 execute(const QString& sql, const Args&... args)
    {
        return prepare(sql).bindAll(args...).execute();
    }

    const QString& label() const { return m_label; }
    sqlite3* handle() const { return m_db; }

    // Compiled statements kept for reuse at most.
    static constexpr qsizetype maxIdleStatements = 128;

private:
    friend class Statement;
    // Takes back a dropped statement: reset, unbound and kept unless one for the text is kept already.
    void giveBack(const QString& sql, sqlite3_stmt* statement) noexcept;

    sqlite3* m_db = nullptr;
    QString m_label;
    QHash<QString, sqlite3_stmt*> m_idle;
};

} // namespace ostrel
