#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <functional>

namespace ostrel {

class DatabaseManager;

// Every stored row as one JSON document, table by table and column by column, for the user to
// take their data out.
struct DataExporter {
    static const QStringList tables;

    // The document, pretty-printed with sorted keys: "app", "format", "exported_at" (`now` in UTC,
    // whole seconds) and "tables". Read in one transaction; failures are thrown, and so is
    // OstrelError::invalid once `cancelled` answers true.
    static QByteArray exportJSON(
        const DatabaseManager& db, const QDateTime& now, const std::function<bool()>& cancelled = {});
};

} // namespace ostrel
