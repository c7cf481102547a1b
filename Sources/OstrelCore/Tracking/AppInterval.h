#pragma once

#include "OstrelCore/Database/PersistableRecord.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// One stretch during which one application was frontmost while a work session was open: a row of
// `app_intervals`.
struct AppInterval {
    QString id;
    QString day;
    QString bundleId;
    QString name;
    std::optional<QString> bundlePath;
    QDateTime start;
    // The latest moment the application was seen frontmost; never before `start`.
    QDateTime end;

    // Seconds of the interval inside [from, to); 0 when it lies outside.
    double overlap(const QDateTime& from, const QDateTime& to) const;

    static QString databaseTableName() { return QStringLiteral("app_intervals"); }
    static QStringList primaryKeyColumns() { return {QStringLiteral("id")}; }
    ColumnValues columnValues() const;
    static AppInterval fromRow(const Row& row);

    bool operator==(const AppInterval&) const = default;
};

size_t qHash(const AppInterval& interval, size_t seed = 0);

} // namespace ostrel
