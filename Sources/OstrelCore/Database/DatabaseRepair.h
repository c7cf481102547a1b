#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace ostrel {

class DatabaseError;

// What is done with a damaged database file: it is checked at start, and once found damaged it is
// renamed aside untouched (with its write-ahead log) and a fresh file takes its place, holding
// every row that could still be read from the damaged one.
namespace DatabaseRepair {

// Whether SQLite's quick check finds the file sound. A file that is no database at all counts as
// damaged; one that cannot be opened is left for the normal opening to report.
bool isIntact(const QString& path);
// Whether an error says the file is damaged (as opposed to busy, full or missing).
bool isDamage(const DatabaseError& error);
// Renames `path` aside as "<path>.damaged-<time>" and builds a fresh database at `path` with
// `createSchema` (given the fresh file), then copies into it every row of its tables that the
// damaged file still yields. Returns where the damaged file now is. No connection may be open on
// `path`. Throws when the file cannot be moved or the fresh one cannot be made.
QString keepAndRebuild(
    const QString& path, const QDateTime& now, const std::function<void(const QString&)>& createSchema);

} // namespace DatabaseRepair

} // namespace ostrel
