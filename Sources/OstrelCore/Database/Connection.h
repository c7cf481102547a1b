#pragma once

#include "OstrelCore/Database/Statement.h"

#include <QString>

struct sqlite3;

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

    Statement prepare(const QString& sql);
    // Prepares one statement, binds the arguments in order and runs it; returns the rows changed.
    template <typename... Args>
    qint64 execute(const QString& sql, const Args&... args)
    {
        return prepare(sql).bindAll(args...).execute();
    }

    const QString& label() const { return m_label; }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    QString m_label;
};

} // namespace ostrel
