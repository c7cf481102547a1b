#pragma once

#include "OstrelCore/Capture/ClipboardItem.h"
#include "OstrelCore/Capture/ShelfItem.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/AppInterval.h"
#include "OstrelCore/Tracking/AppSlice.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace ostrel {

class ActivityStore;
class AppModel;

// One snapshot of the day and the week for the overview page: today's figures, where the time
// went, the last seven days and what was captured today. Loading only reads.
struct DashboardData {
    // How many days `dayTotals` holds, today included.
    static constexpr int totalDays = 35;
    static constexpr int weekDayCount = 7;

    double workedToday = 0;
    // Active seconds of the open session; none while no session runs.
    std::optional<double> sinceBreak;
    double awayFor = 0;
    qint64 breaks = 0;
    std::optional<double> lastBreak;
    double longest = 0;
    std::optional<QDateTime> firstStart;
    qint64 notifications = 0;
    // The screenshots and screen recordings on the shelf, in the shelf's order, older days' too.
    QList<ShelfItem> screenshots;
    // How many of them were taken today.
    qsizetype screenshotsToday = 0;
    // Clipboard items created today, in the model's order.
    QList<ClipboardItem> copies;
    // Seconds per application, most first. Worked time that no named application held (our own
    // windows, no window in front, a window that names nothing) is one more slice, `other`, so
    // that a split adds up to the time worked.
    QList<AppSlice> splitToday;
    QList<AppSlice> splitWeek;
    // Six days ago first, today last.
    QList<LocalDay> weekDays;
    QList<double> weekTotals;
    // Active seconds by day key, today and the 34 days before.
    QMap<QString, double> dayTotals;
    LocalDay today {QStringLiteral("2000-01-01")};

    // The day, calendar and instant one snapshot describes.
    struct Moment {
        LocalDay today;
        Calendar calendar;
        QDateTime now;
    };
    // What a snapshot reads from the store: the totals of the 34 days before today and the
    // intervals of today and of the week. Touches only the store, so it may run on any thread.
    struct StoreReads {
        QMap<QString, double> pastTotals;
        QList<AppInterval> today;
        QList<AppInterval> week;
    };

    // Every day boundary in the model clock's calendar and every range ending at its now, read here
    // once the model's writes are stored. A store read that fails counts as empty; the record is
    // always complete.
    static DashboardData load(AppModel& model);
    // The model clock's calendar and now, and the model's day.
    static Moment moment(const AppModel& model);
    static StoreReads read(const ActivityStore& store, const Moment& moment);
    // The snapshot of the model now, with the store's part taken from `reads` made for `moment`.
    static DashboardData assemble(const AppModel& model, const Moment& moment, const StoreReads& reads);

    // The slice of worked time spent in no named application; its bundle id is empty.
    static AppSlice other(double seconds);

    // The copy "Last:" names: the newest by creation time (pins do not count here).
    const ClipboardItem* lastCopy() const;

    bool operator==(const DashboardData&) const = default;
};

} // namespace ostrel
