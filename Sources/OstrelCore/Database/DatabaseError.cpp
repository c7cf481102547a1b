#include "OstrelCore/Database/DatabaseError.h"

namespace ostrel {

namespace {

std::string describe(int code, const QString& message, const QString& sql)
{
    QString text = code != 0 ? QStringLiteral("SQLite error %1: %2").arg(code).arg(message) : message;
    if (!sql.isEmpty())
        text += QStringLiteral(" (while executing: %1)").arg(sql);
    return text.toStdString();
}

} // namespace

DatabaseError::DatabaseError(int code, const QString& message, const QString& sql)
    : std::runtime_error(describe(code, message, sql))
    , m_code(code)
    , m_message(message)
    , m_sql(sql)
{
}

} // namespace ostrel
