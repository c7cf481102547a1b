#pragma once

#include "OstrelCore/Tracking/AppInterval.h"
#include "OstrelCore/Tracking/AppUsageRecord.h"
#include "OstrelCore/Tracking/WorkSessionRecord.h"
#include "OstrelCore/Tracking/WorkTracker.h"

#include <QList>

#include <optional>

namespace ostrel {

class DatabaseManager;
class LocalDay;

// Every statement on the work sessions, the per-day application totals and the foreground intervals. Each operation is
// one read or one write transaction; database failures are thrown.
class ActivityStore {
public:
    explicit ActivityStore(DatabaseManager& db);

    // The day's sessions, earliest start first.
    QList<WorkSessionRecord> sessions(const LocalDay& day) const;
    // The day's totals, most foreground seconds first, then most activations.
    QList<AppUsageRecord> usage(const LocalDay& day) const;

    // Inserts the session or updates its last activity and seconds; a saved session is open again.
    void save(const WorkTracker::Session& session);
    // Saves the session's final state and marks it ended, in one transaction; an empty session
    // (ended at its start with no active second) is removed instead.
    void end(const WorkTracker::Session& session, const QDateTime& at, WorkTracker::EndReason reason);
    // Ends every session a previous run left open at its own last activity, removing empty ones;
    // returns how many were ended.
    qint64 closeDanglingSessions();

    void recordActivation(const QString& bundleId, const QString& name, const std::optional<QString>& bundlePath,
        const LocalDay& day, const QDateTime& at);
    void recordLaunch(const QString& bundleId, const QString& name, const std::optional<QString>& bundlePath,
        const LocalDay& day, const QDateTime& at);
    // Adds foreground seconds to the day's total; zero or fewer seconds write nothing.
    void addForeground(qint64 seconds, const QString& bundleId, const QString& name,
        const std::optional<QString>& bundlePath, const LocalDay& day, const QDateTime& at);

    // A new foreground interval of no length at `at`, with a new id, not yet stored: its id is known
    // before the insert, so that a caller queueing the insert can lengthen it at once.
    static AppInterval newInterval(const QString& bundleId, const QString& name,
        const std::optional<QString>& bundlePath, const LocalDay& day, const QDateTime& at);
    // Stores the interval; an id that exists already fails the insert.
    void insertInterval(const AppInterval& interval);
    // newInterval() stored at once.
    AppInterval openInterval(const QString& bundleId, const QString& name, const std::optional<QString>& bundlePath,
        const LocalDay& day, const QDateTime& at);
    // Moves the interval's end to `to` unless it already lies later; an unknown id changes nothing.
    void extendInterval(const QString& id, const QDateTime& to);
    // The intervals overlapping [from, to) by more than a touch, earliest start first.
    QList<AppInterval> intervals(const QDateTime& from, const QDateTime& to) const;

    // Deletes sessions, totals and intervals of the days before `day`.
    void prune(const LocalDay& day);

private:
    struct UsageAmounts {
        qint64 activations = 0;
        qint64 launches = 0;
        qint64 seconds = 0;
    };
    void upsertUsage(const QString& bundleId, const QString& name, const std::optional<QString>& bundlePath,
        const LocalDay& day, const QDateTime& at, UsageAmounts amounts);

    DatabaseManager& m_db;
};

} // namespace ostrel
