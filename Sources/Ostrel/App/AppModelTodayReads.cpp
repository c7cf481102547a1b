// Today's statistics, usage and notification count, read on the dashboard's pool: a tick, an
// application switch or a captured notification asks for what it counted to be written and never
// waits for the store. The reads of the day's record wait there for the writes asked before them.
#include "Ostrel/App/AppModel.h"

#include "OstrelCore/Database/WriteQueue.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/WhenReady.h"

#include <QtConcurrent>

namespace ostrel {

void AppModel::reloadStats()
{
    showStats();
    const LocalDay day = today.untracked();
    const quint64 order = ++m_dayReadsAsked;
    // The model waits for its pool as it goes.
    QFuture<QList<WorkSessionRecord>> read
        = QtConcurrent::run(m_dashboardPool.get(), [this, day, written = m_writes->barrier()] {
              written.wait();
              return sessions(day);
          });
    platform::whenReady(read, &m_dashboardTask, [this, day, order](const QList<WorkSessionRecord>& stored) {
        ++m_dayReadsIn;
        // A read of another day, or one overtaken by a later read, is out of date.
        if (day != today.untracked() || order < m_sessionsShownFrom)
            return;
        m_sessionsShownFrom = order;
        m_storedToday = StoredSessions {day, stored};
        showStats();
    });
}

QList<WorkSessionRecord> AppModel::storedToday() const
{
    return m_storedToday && m_storedToday->day == today.untracked() ? m_storedToday->rows : QList<WorkSessionRecord>();
}

void AppModel::showStats()
{
    // The live session, which replaces its own row, is the tracker's now.
    dayStats = DayStats::compute(storedToday(), tracker.untracked().current(), awaySeconds());
}

void AppModel::reloadUsage(bool keepOnFailure)
{
    const LocalDay day = today.untracked();
    const quint64 order = ++m_dayReadsAsked;
    const ActivityStore* store = &m_activity;
    QFuture<std::optional<QList<AppUsageRecord>>> read
        = QtConcurrent::run(m_dashboardPool.get(), [store, day, written = m_writes->barrier()] {
              written.wait();
              return readLoggingFailure("Reading today's usage", std::optional<QList<AppUsageRecord>>(),
                  [&] { return std::optional(store->usage(day)); });
          });
    platform::whenReady(
        read, &m_dashboardTask, [this, day, order, keepOnFailure](const std::optional<QList<AppUsageRecord>>& records) {
            ++m_dayReadsIn;
            if (day != today.untracked() || order < m_usageShownFrom)
                return;
            m_usageShownFrom = order;
            if (records)
                usage = *records;
            else if (!keepOnFailure)
                usage = QList<AppUsageRecord>();
        });
}

void AppModel::recountNotificationsToday()
{
    const LocalDay day = today.untracked();
    const quint64 order = ++m_dayReadsAsked;
    const NotificationStore* store = &m_notificationStore;
    const QDateTime from = day.startDate(m_clock.calendar());
    const QDateTime to = instantAfter(m_clock.now(), 60);
    QFuture<std::optional<QList<NotificationRecord>>> read
        = QtConcurrent::run(m_dashboardPool.get(), [store, from, to] {
              return readLoggingFailure("Counting today's notifications", std::optional<QList<NotificationRecord>>(),
                  [&] { return std::optional(store->notifications(from, to, std::nullopt, QString())); });
          });
    platform::whenReady(
        read, &m_dashboardTask, [this, day, order](const std::optional<QList<NotificationRecord>>& records) {
            ++m_dayReadsIn;
            if (day != today.untracked() || order < m_notificationsCountedFrom)
                return;
            m_notificationsCountedFrom = order;
            notificationsToday = records ? qint64(records->size()) : 0;
            latestNotification = records && !records->isEmpty() ? std::optional(records->first()) : std::nullopt;
        });
}

} // namespace ostrel
