#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>

class QIODevice;

namespace ostrel {

class DatabaseManager;

// Every stored row as one JSON document, table by table and column by column, for the user to
// take their data out.
struct DataExporter {
    static const QStringList tables;

    // Writes the document to `out`, pretty-printed with sorted keys: "app", "format",
    // "exported_at" (`now` in UTC, whole seconds) and "tables". Read in one transaction and
    // written row by row, so that a year of records is never held whole. Failures are thrown, and
    // so is OstrelError::invalid once `cancelled` answers true.
    static void exportJSON(
        const DatabaseManager& db, const QDateTime& now, QIODevice& out, const std::function<bool()>& cancelled = {});
};

} // namespace ostrel
