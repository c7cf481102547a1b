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
    sqlite3_close_v2(m_db);
}

Statement Connection::prepare(const QString& sql)
{
    return Statement(m_db, sql);
}

} // namespace ostrel
