#pragma once

#include "OstrelCore/Database/PersistableRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// A text the user reads aloud with the teleprompter: a row of "scripts".
struct Script {
    Script() = default;
    // Without `updatedAt` the script counts as last saved when it was made.
    Script(QString id, QString title, QString body, QDateTime createdAt, std::optional<QDateTime> updatedAt = {});

    QString id;
    QString title;
    // As typed: line breaks kept, never trimmed.
    QString body;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The words the teleprompter shows for the body.
    qsizetype wordCount() const;
    // Reading time at 150 words a minute.
    double estimatedSeconds() const;
    // The first non-empty line, cut after seven words; "Untitled script" when that line is blank.
    static QString titleFrom(const QString& body);

    static QString databaseTableName() { return QStringLiteral("scripts"); }
    static QStringList primaryKeyColumns() { return {QStringLiteral("id")}; }
    ColumnValues columnValues() const;
    static Script fromRow(const Row& row);

    bool operator==(const Script&) const = default;
};

size_t qHash(const Script& script, size_t seed = 0);

} // namespace ostrel
