#include "OstrelCore/Persistence/DataExporter.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Persistence/SettingsStore.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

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

// How deep a row sits in the document: in its table, in "tables", in the document.
const QByteArray rowIndent(12, ' ');

// Writes the rows of `table` as the elements of a JSON array, each as the whole document's
// pretty-printing would place it.
void writeRows(Connection& c, const QString& table, QIODevice& out, const std::function<bool()>& cancelled)
{
    // The service keys belong in the keyring; rows an older build left in the table stay out too.
    const bool settings = table == QLatin1String("users_settings");
    const QStringList placeholders(SettingsStore::serviceKeys.size(), QStringLiteral("?"));
    Statement query = c.prepare(QStringLiteral("SELECT * FROM ") + table
        + (settings ? QStringLiteral(" WHERE key NOT IN (%1)").arg(placeholders.join(u", ")) : QString()));
    for (int i = 0; settings && i < SettingsStore::serviceKeys.size(); ++i)
        query.bind(i + 1, SettingsStore::serviceKeys[i]);
    qint64 written = 0;
    query.forEach([&](const Row& row) {
        if ((written + 1) % rowsBetweenChecks == 0)
            stopIfCancelled(cancelled);
        QJsonObject object;
        for (int i = 0; i < row.columnCount(); ++i)
            object.insert(row.columnName(i), jsonValue(row.value(i)));
        QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
        text.chop(1);
        if (written++ > 0)
            out.write(",\n");
        out.write(rowIndent + text.replace("\n", "\n" + rowIndent));
    });
    if (written > 0)
        out.write("\n");
}

} // namespace

const QStringList DataExporter::tables = {QStringLiteral("users_settings"), QStringLiteral("work_sessions"),
    QStringLiteral("app_usage"), QStringLiteral("app_intervals"), QStringLiteral("shelf_items"),
    QStringLiteral("clipboard_items"), QStringLiteral("scripts"), QStringLiteral("notifications")};

void DataExporter::exportJSON(
    const DatabaseManager& db, const QDateTime& now, QIODevice& out, const std::function<bool()>& cancelled)
{
    // The keys before "tables", as Qt's writer prints them, sorted; then the tables, sorted too.
    QByteArray head = QJsonDocument(QJsonObject {
                                        {QStringLiteral("app"), QStringLiteral("Tavrin")},
                                        {QStringLiteral("format"), 1},
                                        {QStringLiteral("exported_at"), now.toUTC().toString(Qt::ISODate)},
                                    })
                          .toJson(QJsonDocument::Indented);
    head.chop(3);
    QStringList sorted = tables;
    std::sort(sorted.begin(), sorted.end());
    db.read([&](Connection& c) {
        out.write(head + ",\n    \"tables\": {\n");
        for (const QString& table : sorted) {
            stopIfCancelled(cancelled);
            out.write("        \"" + table.toUtf8() + "\": [\n");
            writeRows(c, table, out, cancelled);
            out.write(table == sorted.last() ? "        ]\n" : "        ],\n");
        }
        out.write("    }\n}\n");
    });
}

} // namespace ostrel
