#pragma once

#include <QString>

#include <stdexcept>

namespace ostrel {

// A failure of the database: SQLite's own result code and message, the statement that failed
// (never its arguments, which may hold user data), or a row that does not decode.
class DatabaseError : public std::runtime_error {
public:
    // SQLite's extended result code; 0 for a row that failed to decode.
    DatabaseError(int code, const QString& message, const QString& sql = {});

    int code() const { return m_code; }
    const QString& message() const { return m_message; }
    const QString& sql() const { return m_sql; }

private:
    int m_code;
    QString m_message;
    QString m_sql;
};

} // namespace ostrel
