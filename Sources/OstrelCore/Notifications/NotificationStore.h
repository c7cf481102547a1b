#pragma once

#include "OstrelCore/Notifications/AppCount.h"
#include "OstrelCore/Notifications/CapturedBanner.h"
#include "OstrelCore/Notifications/NotificationRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace ostrel {

class Calendar;
class DatabaseManager;
class LocalDay;

// Every statement on the captured notifications. Each operation is one read or one write
// transaction; database failures are thrown and leave the table as it was.
class NotificationStore {
public:
    explicit NotificationStore(DatabaseManager& db);

    // Stores the banner unless one with the same de-duplication key is stored; returns the new
    // record, or none for a duplicate.
    std::optional<NotificationRecord> add(const CapturedBanner& banner, const std::optional<QString>& bundlePath,
        const QDateTime& at, const Calendar& calendar);
    // Stores the banner in the place of the one stored under the same de-duplication key (a
    // notification its sender replaced), keeping that row's id; stores it anew when there is none.
    NotificationRecord replace(const CapturedBanner& banner, const std::optional<QString>& bundlePath,
        const QDateTime& at, const Calendar& calendar);
    // Received in [from, to), newest first; only `app`'s when given, and only those whose texts
    // or application name contain `matching` (trimmed of spaces and tabs; ASCII letters in any
    // case) when it is not blank. The search text is matched literally, "%" and "_" included.
    QList<NotificationRecord> notifications(
        const QDateTime& from, const QDateTime& to, const std::optional<QString>& app, const QString& matching) const;
    // Received in [from, to), grouped by application name, largest count first.
    QList<AppCount> countsByApp(const QDateTime& from, const QDateTime& to) const;
    void remove(const QString& id);
    // Every row, or every row of one application name.
    void clear(const std::optional<QString>& app);
    // Deletes the rows of the days before `day`.
    void prune(const LocalDay& day);

private:
    static NotificationRecord newRecord(const CapturedBanner& banner, const std::optional<QString>& bundlePath,
        const QDateTime& at, const Calendar& calendar);

    DatabaseManager& m_db;
};

} // namespace ostrel
