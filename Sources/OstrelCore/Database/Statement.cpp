#include "OstrelCore/Database/Statement.h"

#include "OstrelCore/Database/Connection.h"
#include "OstrelCore/Database/DatabaseError.h"

#include <sqlite3.h>

namespace ostrel {

Statement::Statement(sqlite3* db, const QString& sql)
    : m_db(db)
    , m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_statement, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    if (m_statement == nullptr)
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Empty statement"), sql);
    // One statement per call: trailing text would otherwise be silently ignored. No destructor runs
    // for a constructor that throws, and an unfinalized statement keeps its connection from closing.
    if (QByteArray(tail).trimmed().size() > 0) {
        sqlite3_finalize(std::exchange(m_statement, nullptr));
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("More than one statement"), sql);
    }
}

Statement::Statement(Connection* home, sqlite3* db, sqlite3_stmt* statement, QString sql)
    : m_home(home)
    , m_db(db)
    , m_statement(statement)
    , m_sql(std::move(sql))
{
}

Statement::~Statement()
{
    if (m_home && m_statement)
        m_home->giveBack(m_sql, m_statement);
    else
        sqlite3_finalize(m_statement);
}

Statement::Statement(Statement&& other) noexcept
    : m_home(other.m_home)
    , m_db(other.m_db)
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_sql(std::move(other.m_sql))
    , m_columns(std::move(other.m_columns))
{
}

void Statement::fail(int code) const
{
    throw DatabaseError(sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : code,
        QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql);
}

Statement& Statement::bind(int index, const DatabaseValue& value)
{
    const int rc = std::visit(
        [&](const auto& v) -> int {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return sqlite3_bind_null(m_statement, index);
            } else if constexpr (std::is_same_v<V, qint64>) {
                return sqlite3_bind_int64(m_statement, index, v);
            } else if constexpr (std::is_same_v<V, double>) {
                return sqlite3_bind_double(m_statement, index, v);
            } else if constexpr (std::is_same_v<V, QString>) {
                const QByteArray utf8 = v.toUtf8();
                return sqlite3_bind_text64(
                    m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            } else {
                return sqlite3_bind_blob64(
                    m_statement, index, v.constData(), sqlite3_uint64(v.size()), SQLITE_TRANSIENT);
            }
        },
        value.storage());
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(const QString& name, const DatabaseValue& value)
{
    const int index = sqlite3_bind_parameter_index(m_statement, name.toUtf8().constData());
    if (index == 0)
        throw DatabaseError(SQLITE_RANGE, QStringLiteral("No parameter named %1").arg(name), m_sql);
    return bind(index, value);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_statement);
    fail(rc);
}

qint64 Statement::execute()
{
    while (step()) { }
    return sqlite3_changes64(m_db);
}

int Statement::columnIndex(const QString& name) const
{
    if (m_columns.isEmpty()) {
        const int count = sqlite3_column_count(m_statement);
        for (int i = 0; i < count; ++i)
            m_columns.insert(QString::fromUtf8(sqlite3_column_name(m_statement, i)), i);
    }
    return m_columns.value(name, -1);
}

} // namespace ostrel
