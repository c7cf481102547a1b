#pragma once

#include "OstrelCore/Database/PersistableRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// One application's totals on one day: a row of `app_usage`.
struct AppUsageRecord {
    QString day;
    QString bundleId;
    QString name;
    std::optional<QString> bundlePath;
    qint64 activations = 0;
    qint64 launches = 0;
    qint64 foregroundSeconds = 0;
    QDateTime lastUsedAt;

    // Unique within one day's list.
    const QString& id() const { return bundleId; }

    static QString databaseTableName() { return QStringLiteral("app_usage"); }
    static QStringList primaryKeyColumns() { return {QStringLiteral("day"), QStringLiteral("bundle_id")}; }
    ColumnValues columnValues() const;
    static AppUsageRecord fromRow(const Row& row);

    bool operator==(const AppUsageRecord&) const = default;
};

size_t qHash(const AppUsageRecord& record, size_t seed = 0);

} // namespace ostrel
