#pragma once

#include "OstrelCore/Database/PersistableRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// One row of `work_sessions`.
struct WorkSessionRecord {
    QString id;
    QString day;
    QDateTime startedAt;
    QDateTime lastActiveAt;
    std::optional<QDateTime> endedAt;
    qint64 activeSeconds = 0;
    std::optional<QString> endReason;

    // When the session ended, or the latest moment of work while it is open.
    QDateTime end() const { return endedAt.value_or(lastActiveAt); }

    static QString databaseTableName() { return QStringLiteral("work_sessions"); }
    static QStringList primaryKeyColumns() { return {QStringLiteral("id")}; }
    ColumnValues columnValues() const;
    static WorkSessionRecord fromRow(const Row& row);

    bool operator==(const WorkSessionRecord&) const = default;
};

size_t qHash(const WorkSessionRecord& record, size_t seed = 0);

} // namespace ostrel
