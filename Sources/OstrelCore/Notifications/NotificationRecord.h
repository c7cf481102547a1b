#pragma once

#include "OstrelCore/Database/PersistableRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// One stored notification banner: a row of `notifications`.
struct NotificationRecord {
    // Upper-case UUID text.
    QString id;
    QString dedupKey;
    // Key of the day that holds `receivedAt` in the calendar of the capture.
    QString day;
    QString appName;
    std::optional<QString> bundlePath;
    // Trimmed; none when blank.
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QString> body;
    QDateTime receivedAt;

    // The verification code in the title, subtitle and body, if any.
    std::optional<QString> code() const;

    static QString databaseTableName() { return QStringLiteral("notifications"); }
    static QStringList primaryKeyColumns() { return {QStringLiteral("id")}; }
    ColumnValues columnValues() const;
    static NotificationRecord fromRow(const Row& row);

    bool operator==(const NotificationRecord&) const = default;
};

size_t qHash(const NotificationRecord& record, size_t seed = 0);

} // namespace ostrel
