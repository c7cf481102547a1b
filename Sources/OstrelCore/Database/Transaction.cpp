#include "OstrelCore/Database/Transaction.h"

#include "OstrelCore/Database/Connection.h"

#include <sqlite3.h>

namespace ostrel {

Transaction::Transaction(Connection& connection, Kind kind)
    : m_connection(connection)
{
    m_connection.execute(kind == Kind::Read ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    // A failed statement may already have ended the transaction; only roll back one still open.
    if (m_open && !sqlite3_get_autocommit(m_connection.handle()))
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    m_open = false;
}

} // namespace ostrel
