#include "OstrelCore/Database/Connection.h"

#include "OstrelCore/Database/DatabaseError.h"

#include <sqlite3.h>

namespace ostrel {

Connection::Connection(const QString& path, Mode mode, QString label)
    : m_label(std::move(label))
{
    // The pool serialises use of each connection, so SQLite's own per-connection mutex is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (mode == Mode::ReadWriteCreate)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(m_db);
        throw DatabaseError(rc, QStringLiteral("%1: cannot open %2: %3").arg(m_label, path, message));
    }
    sqlite3_extended_result_codes(m_db, 1);
}

Connection::~Connection()
{
    for (sqlite3_stmt* idle : std::as_const(m_idle))
        sqlite3_finalize(idle);
    sqlite3_close_v2(m_db);
}

Statement Connection::prepare(const QString& sql)
{
    if (const auto found = m_idle.find(sql); found != m_idle.end()) {
        sqlite3_stmt* idle = found.value();
        m_idle.erase(found);
        return Statement(this, m_db, idle, sql);
    }
    Statement fresh(m_db, sql);
    fresh.m_home = this;
    return fresh;
}

void Connection::giveBack(const QString& sql, sqlite3_stmt* statement) noexcept
{
    // A reset statement holds no read transaction open and no bound text.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (m_idle.contains(sql) || m_idle.size() >= maxIdleStatements) {
        sqlite3_finalize(statement);
        return;
    }
    m_idle.insert(sql, statement);
}

} // namespace ostrel
