#include "OstrelCore/Database/Row.h"

#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/Statement.h"

#include <sqlite3.h>

namespace ostrel {

void Row::undecodable(const QString& name, const char* what) const
{
    throw DatabaseError(0, QStringLiteral("Column %1 %2").arg(name, QString::fromLatin1(what)), m_statement.sql());
}

int Row::index(const QString& name) const
{
    const int i = m_statement.columnIndex(name);
    if (i < 0)
        undecodable(name, "is missing");
    return i;
}

int Row::requireType(const QString& name, int type, const char* typeName) const
{
    const int i = index(name);
    const int actual = sqlite3_column_type(m_statement.m_statement, i);
    if (actual == SQLITE_NULL)
        undecodable(name, "is NULL");
    if (actual != type)
        undecodable(name, typeName);
    return i;
}

bool Row::isNull(const QString& name) const
{
    const int i = m_statement.columnIndex(name);
    return i < 0 || sqlite3_column_type(m_statement.m_statement, i) == SQLITE_NULL;
}

QString Row::text(const QString& name) const
{
    const int i = requireType(name, SQLITE_TEXT, "is not text");
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement.m_statement, i));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_statement.m_statement, i));
}

qint64 Row::integer(const QString& name) const
{
    return sqlite3_column_int64(m_statement.m_statement, requireType(name, SQLITE_INTEGER, "is not an integer"));
}

double Row::real(const QString& name) const
{
    const int i = index(name);
    const int type = sqlite3_column_type(m_statement.m_statement, i);
    if (type == SQLITE_NULL)
        undecodable(name, "is NULL");
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
        undecodable(name, "is not a number");
    return sqlite3_column_double(m_statement.m_statement, i);
}

bool Row::boolean(const QString& name) const
{
    return integer(name) != 0;
}

QDateTime Row::instant(const QString& name) const
{
    const std::optional<QDateTime> value = instantFromStored(text(name));
    if (!value)
        undecodable(name, "is not an instant");
    return *value;
}

QByteArray Row::blob(const QString& name) const
{
    const int i = requireType(name, SQLITE_BLOB, "is not a blob");
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement.m_statement, i));
    return QByteArray(data, sqlite3_column_bytes(m_statement.m_statement, i));
}

int Row::columnCount() const
{
    return sqlite3_column_count(m_statement.m_statement);
}

QString Row::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement.m_statement, index));
}

DatabaseValue Row::value(int index) const
{
    sqlite3_stmt* statement = m_statement.m_statement;
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    case SQLITE_TEXT: {
        // The size is asked after the data, as SQLite requires.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return QString::fromUtf8(data, sqlite3_column_bytes(statement, index));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
        return QByteArray(data, sqlite3_column_bytes(statement, index));
    }
    default: return nullptr;
    }
}

std::optional<QString> Row::optionalText(const QString& name) const
{
    return isNull(name) ? std::nullopt : std::optional(text(name));
}

std::optional<qint64> Row::optionalInteger(const QString& name) const
{
    return isNull(name) ? std::nullopt : std::optional(integer(name));
}

std::optional<QDateTime> Row::optionalInstant(const QString& name) const
{
    return isNull(name) ? std::nullopt : std::optional(instant(name));
}

} // namespace ostrel
