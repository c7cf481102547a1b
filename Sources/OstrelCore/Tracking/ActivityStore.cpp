#include "OstrelCore/Tracking/ActivityStore.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Support/UUIDText.h"

namespace ostrel {

namespace {

const QString sessionUpsert = QStringLiteral(
    "INSERT INTO work_sessions (id, day, started_at, last_active_at, active_seconds) VALUES (?, ?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET last_active_at = excluded.last_active_at, active_seconds = "
    "excluded.active_seconds,\n"
    "    ended_at = NULL, end_reason = NULL");

const QString endUpdate
    = QStringLiteral("UPDATE work_sessions SET ended_at = ?, end_reason = ?, last_active_at = ? WHERE id = ?");

const QString usageUpsert
    = QStringLiteral("INSERT INTO app_usage (day, bundle_id, name, bundle_path, activations, launches, "
                     "foreground_seconds, last_used_at)\n"
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)\n"
                     "ON CONFLICT(day, bundle_id) DO UPDATE SET\n"
                     "    name = excluded.name,\n"
                     "    bundle_path = COALESCE(excluded.bundle_path, app_usage.bundle_path),\n"
                     "    activations = app_usage.activations + excluded.activations,\n"
                     "    launches = app_usage.launches + excluded.launches,\n"
                     "    foreground_seconds = app_usage.foreground_seconds + excluded.foreground_seconds,\n"
                     "    last_used_at = MAX(app_usage.last_used_at, excluded.last_used_at)");

void upsertSession(Connection& c, const WorkTracker::Session& s)
{
    c.execute(sessionUpsert, s.id, s.day, s.startedAt, s.lastActiveAt, s.wholeActiveSeconds());
}

} // namespace

ActivityStore::ActivityStore(DatabaseManager& db)
    : m_db(db)
{
}

QList<WorkSessionRecord> ActivityStore::sessions(const LocalDay& day) const
{
    return m_db.read([&](Connection& c) {
        return fetchRecords<WorkSessionRecord>(c, QStringLiteral("WHERE day = ? ORDER BY started_at ASC"), day);
    });
}

QList<AppUsageRecord> ActivityStore::usage(const LocalDay& day) const
{
    return m_db.read([&](Connection& c) {
        return fetchRecords<AppUsageRecord>(
            c, QStringLiteral("WHERE day = ? ORDER BY foreground_seconds DESC, activations DESC"), day);
    });
}

void ActivityStore::save(const WorkTracker::Session& session)
{
    m_db.write([&](Connection& c) { upsertSession(c, session); });
}

void ActivityStore::end(const WorkTracker::Session& session, const QDateTime& at, WorkTracker::EndReason reason)
{
    // One transaction, so that the final seconds are never stored without the end and its reason.
    m_db.write([&](Connection& c) {
        // A session that ends where it began without an active second (one input, then nothing
        // until the away limit) records no work: the row written at its start goes.
        if (session.wholeActiveSeconds() == 0 && !(at > session.startedAt)) {
            c.execute(QStringLiteral("DELETE FROM work_sessions WHERE id = ?"), session.id);
            return;
        }
        upsertSession(c, session);
        c.execute(endUpdate, at, toString(reason), session.lastActiveAt, session.id);
    });
}

qint64 ActivityStore::closeDanglingSessions()
{
    return m_db.write([](Connection& c) {
        c.execute(QStringLiteral("DELETE FROM work_sessions WHERE ended_at IS NULL AND active_seconds = 0 "
                                 "AND last_active_at <= started_at"));
        return c.execute(QStringLiteral(
            "UPDATE work_sessions SET ended_at = last_active_at, end_reason = 'quit' WHERE ended_at IS NULL"));
    });
}

void ActivityStore::recordActivation(const QString& bundleId, const QString& name,
    const std::optional<QString>& bundlePath, const LocalDay& day, const QDateTime& at)
{
    upsertUsage(bundleId, name, bundlePath, day, at, {.activations = 1});
}

void ActivityStore::recordLaunch(const QString& bundleId, const QString& name, const std::optional<QString>& bundlePath,
    const LocalDay& day, const QDateTime& at)
{
    upsertUsage(bundleId, name, bundlePath, day, at, {.launches = 1});
}

void ActivityStore::addForeground(qint64 seconds, const QString& bundleId, const QString& name,
    const std::optional<QString>& bundlePath, const LocalDay& day, const QDateTime& at)
{
    if (seconds <= 0)
        return;
    upsertUsage(bundleId, name, bundlePath, day, at, {.seconds = seconds});
}

AppInterval ActivityStore::newInterval(const QString& bundleId, const QString& name,
    const std::optional<QString>& bundlePath, const LocalDay& day, const QDateTime& at)
{
    return {newUUIDText(), day.key(), bundleId, name, bundlePath, at, at};
}

void ActivityStore::insertInterval(const AppInterval& interval)
{
    m_db.write([&](Connection& c) { insertRecord(c, interval); });
}

AppInterval ActivityStore::openInterval(const QString& bundleId, const QString& name,
    const std::optional<QString>& bundlePath, const LocalDay& day, const QDateTime& at)
{
    const AppInterval interval = newInterval(bundleId, name, bundlePath, day, at);
    insertInterval(interval);
    return interval;
}

void ActivityStore::extendInterval(const QString& id, const QDateTime& to)
{
    m_db.write([&](Connection& c) {
        c.execute(QStringLiteral("UPDATE app_intervals SET end_at = MAX(end_at, ?) WHERE id = ?"), to, id);
    });
}

QList<AppInterval> ActivityStore::intervals(const QDateTime& from, const QDateTime& to) const
{
    return m_db.read([&](Connection& c) {
        return fetchRecords<AppInterval>(
            c, QStringLiteral("WHERE end_at > ? AND start_at < ? ORDER BY start_at ASC"), from, to);
    });
}

void ActivityStore::prune(const LocalDay& day)
{
    m_db.write([&](Connection& c) {
        c.execute(QStringLiteral("DELETE FROM work_sessions WHERE day < ?"), day);
        c.execute(QStringLiteral("DELETE FROM app_usage WHERE day < ?"), day);
        c.execute(QStringLiteral("DELETE FROM app_intervals WHERE day < ?"), day);
    });
}

void ActivityStore::upsertUsage(const QString& bundleId, const QString& name, const std::optional<QString>& bundlePath,
    const LocalDay& day, const QDateTime& at, UsageAmounts amounts)
{
    m_db.write([&](Connection& c) {
        c.execute(
            usageUpsert, day, bundleId, name, bundlePath, amounts.activations, amounts.launches, amounts.seconds, at);
    });
}

} // namespace ostrel
