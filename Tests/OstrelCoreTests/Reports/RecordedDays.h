#pragma once

#include "ReportFixture.h"

#include "OstrelCore/Capture/ClipboardStore.h"
#include "OstrelCore/Capture/ShelfStore.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Notifications/NotificationStore.h"
#include "OstrelCore/Tracking/ActivityStore.h"

#include <QTemporaryDir>

#include <memory>

// A database file with the stores the report reads, and the few writes a fixture day needs.
class RecordedDays {
public:
    RecordedDays()
        : db(ostrel::DatabaseManager::open(dir.filePath(QStringLiteral("ostrel.sqlite"))))
        , activity(*db)
        , notifications(*db)
        , clipboard(*db, dir.filePath(QStringLiteral("Clipboard")))
        , shelf(*db, dir.filePath(QStringLiteral("Shelf")))
    {
    }

    void work(const QString& id, const QDateTime& start, const QDateTime& end, double active,
        std::optional<ostrel::WorkTracker::EndReason> reason = ostrel::WorkTracker::EndReason::away)
    {
        const ostrel::WorkTracker::Session session {
            id, ostrel::LocalDay(start, reportfixture::calendar()).key(), start, end, active};
        if (reason)
            activity.end(session, end, *reason);
        else
            activity.save(session);
    }

    void front(const QString& bundleId, const QString& name, const QDateTime& start, const QDateTime& end)
    {
        const ostrel::LocalDay day(start, reportfixture::calendar());
        const ostrel::AppInterval interval = activity.openInterval(bundleId, name, std::nullopt, day, start);
        activity.extendInterval(interval.id, end);
        activity.recordActivation(bundleId, name, std::nullopt, day, start);
        activity.addForeground(start.secsTo(end), bundleId, name, std::nullopt, day, end);
    }

    void notify(const QString& app, const QString& title, const QDateTime& at, const QString& body = {})
    {
        notifications.add({std::nullopt, app + QStringLiteral(", ") + title, title, std::nullopt, body}, std::nullopt,
            at, reportfixture::calendar());
    }

    template <typename Record>
    void insert(const Record& record)
    {
        db->write([&](ostrel::Connection& c) { ostrel::insertRecord(c, record); });
    }

    ostrel::ReportInputs gather(const QList<ostrel::LocalDay>& days, const QDateTime& now,
        const std::optional<ostrel::WorkTracker::Session>& current = std::nullopt) const
    {
        return ostrel::ReportInputs::gather(days, reportfixture::calendar(), now, QStringLiteral("Asha"), current, 300,
            activity, notifications, clipboard, shelf);
    }

    QTemporaryDir dir;
    std::unique_ptr<ostrel::DatabaseManager> db;
    ostrel::ActivityStore activity;
    ostrel::NotificationStore notifications;
    ostrel::ClipboardStore clipboard;
    ostrel::ShelfStore shelf;
};
