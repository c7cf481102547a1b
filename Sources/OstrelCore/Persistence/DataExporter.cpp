#include "OstrelCore/Persistence/DataExporter.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Persistence/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ostrel {

namespace {

QJsonValue jsonValue(const DatabaseValue& value)
{
    return std::visit(
        [](const auto& stored) -> QJsonValue {
            using T = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QJsonValue::Null;
            else if constexpr (std::is_same_v<T, QByteArray>)
                return QString::fromLatin1(stored.toBase64());
            else
                return stored;
        },
        value.storage());
}

// How many rows go between two looks at whether the export was cancelled.
constexpr int rowsBetweenChecks = 1000;

void stopIfCancelled(const std::function<bool()>& cancelled)
{
    if (cancelled && cancelled())
        throw OstrelError::invalid(QStringLiteral("The export was cancelled."));
}

QJsonArray tableRows(Connection& c, const QString& table, const std::function<bool()>& cancelled)
{
    // The service keys belong in the keyring; rows an older build left in the table stay out too.
    const bool settings = table == QLatin1String("users_settings");
    const QStringList placeholders(SettingsStore::serviceKeys.size(), QStringLiteral("?"));
    Statement query = c.prepare(QStringLiteral("SELECT * FROM ") + table
        + (settings ? QStringLiteral(" WHERE key NOT IN (%1)").arg(placeholders.join(u", ")) : QString()));
    for (int i = 0; settings && i < SettingsStore::serviceKeys.size(); ++i)
        query.bind(i + 1, SettingsStore::serviceKeys[i]);
    QJsonArray rows;
    query.forEach([&](const Row& row) {
        if ((rows.size() + 1) % rowsBetweenChecks == 0)
            stopIfCancelled(cancelled);
        QJsonObject object;
        for (int i = 0; i < row.columnCount(); ++i)
            object.insert(row.columnName(i), jsonValue(row.value(i)));
        rows.append(object);
    });
    return rows;
}

} // namespace

const QStringList DataExporter::tables = {QStringLiteral("users_settings"), QStringLiteral("work_sessions"),
    QStringLiteral("app_usage"), QStringLiteral("app_intervals"), QStringLiteral("shelf_items"),
    QStringLiteral("clipboard_items"), QStringLiteral("scripts"), QStringLiteral("notifications")};

QByteArray DataExporter::exportJSON(
    const DatabaseManager& db, const QDateTime& now, const std::function<bool()>& cancelled)
{
    const QJsonObject tableObject = db.read([&](Connection& c) {
        QJsonObject object;
        for (const QString& table : tables) {
            stopIfCancelled(cancelled);
            object.insert(table, tableRows(c, table, cancelled));
        }
        return object;
    });
    const QJsonObject document {
        {QStringLiteral("app"), QStringLiteral("Tavrin")},
        {QStringLiteral("format"), 1},
        {QStringLiteral("exported_at"), now.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("tables"), tableObject},
    };
    // Objects keep their keys sorted, so the writer's output is sorted throughout.
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace ostrel
