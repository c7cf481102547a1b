#pragma once

#include "OstrelCore/Database/DatabaseValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

class Statement;

// The current row of a statement, read by column name. A required value that is missing, NULL
// or of the wrong type throws a DatabaseError; an optional one reads NULL as absent.
class Row {
public:
    explicit Row(const Statement& statement)
        : m_statement(statement)
    {
    }

    // A missing column reads as NULL.
    bool isNull(const QString& name) const;

    QString text(const QString& name) const;
    qint64 integer(const QString& name) const;
    double real(const QString& name) const;
    bool boolean(const QString& name) const;
    QDateTime instant(const QString& name) const;
    QByteArray blob(const QString& name) const;

    std::optional<QString> optionalText(const QString& name) const;
    std::optional<qint64> optionalInteger(const QString& name) const;
    std::optional<QDateTime> optionalInstant(const QString& name) const;

    // The columns by position, for readers that do not know the table: names in result order, each
    // value as SQLite stored it (integer, real, text, blob or NULL).
    int columnCount() const;
    QString columnName(int index) const;
    DatabaseValue value(int index) const;

    // Fails the read of a row whose column holds a value the caller cannot use.
    [[noreturn]] void undecodable(const QString& name, const char* what) const;

private:
    int index(const QString& name) const;
    int requireType(const QString& name, int type, const char* typeName) const;

    const Statement& m_statement;
};

} // namespace ostrel
