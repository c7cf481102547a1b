#include "OstrelCore/Reports/ProductivityReport.h"

#include "OstrelCore/Reports/XLSXWriter.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Support/DayHours.h"
#include "OstrelCore/Tracking/ActivityTimeline.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace ostrel {

namespace {

// The valid instants of the items that `counts`, as milliseconds since the epoch, in order: each day
// counts its own among them, and comparing integers is far cheaper than comparing instants.
template <typename Item, typename Counts, typename At>
std::vector<qint64> instantsOf(const QList<Item>& items, Counts&& counts, At&& at)
{
    std::vector<qint64> instants;
    for (const Item& item : items) {
        const QDateTime& instant = at(item);
        if (instant.isValid() && counts(item))
            instants.push_back(instant.toMSecsSinceEpoch());
    }
    std::sort(instants.begin(), instants.end());
    return instants;
}

// How many of the sorted instants lie in [start, end).
qint64 countWithin(const std::vector<qint64>& instants, qint64 start, qint64 end)
{
    return std::lower_bound(instants.begin(), instants.end(), end)
        - std::lower_bound(instants.begin(), instants.end(), start);
}

} // namespace

QList<ProductivityReport::DayRow> ProductivityReport::dayRows(const ReportInputs& inputs)
{
    // Each day picks its intervals out of the whole range's: compared as integers, since a month
    // holds tens of thousands of them and comparing instants is costly.
    std::vector<std::pair<qint64, qint64>> spans;
    spans.reserve(size_t(inputs.intervals.size()));
    for (const AppInterval& interval : inputs.intervals)
        spans.emplace_back(interval.start.toMSecsSinceEpoch(), interval.end.toMSecsSinceEpoch());
    const auto any = [](const auto&) { return true; };
    const std::vector<qint64> captures = instantsOf(
        inputs.shelf,
        [](const ShelfItem& item) { return item.kind == ShelfKind::screenshot || item.kind == ShelfKind::recording; },
        [](const ShelfItem& item) -> const QDateTime& { return item.createdAt; });
    const std::vector<qint64> copies = instantsOf(
        inputs.clipboard, any, [](const ClipboardItem& item) -> const QDateTime& { return item.createdAt; });
    const std::vector<qint64> notifications = instantsOf(
        inputs.notifications, any, [](const NotificationRecord& n) -> const QDateTime& { return n.receivedAt; });
    QList<DayRow> rows;
    rows.reserve(inputs.days.size());
    std::vector<qsizetype> within;
    for (const LocalDay& day : inputs.days) {
        const QDateTime start = day.startDate(inputs.calendar);
        const QDateTime end = day.endDate(inputs.calendar);
        const std::optional<WorkTracker::Session> live
            = inputs.current && inputs.current->day == day.key() ? inputs.current : std::nullopt;
        const QList<WorkSessionRecord> sessions = inputs.sessions.value(day.key());
        const DayStats stats = DayStats::compute(sessions, live, inputs.minBreakSeconds);

        const qint64 startMs = start.toMSecsSinceEpoch();
        const qint64 endMs = end.toMSecsSinceEpoch();
        // Found first, then copied into a list of the right size: growing it copied each interval again.
        within.clear();
        for (size_t i = 0; i < spans.size(); ++i) {
            if (spans[i].second > startMs && spans[i].first < endMs)
                within.push_back(qsizetype(i));
        }
        QList<AppInterval> intervals;
        intervals.reserve(qsizetype(within.size()));
        for (const qsizetype i : within)
            intervals.append(inputs.intervals[i]);
        const QList<AppSlice> slices = ActivityTimeline::breakdown(intervals, start, end);

        DayRow row {day, stats, std::nullopt, std::nullopt, 0, 0, 0, {}};
        if (!stats.segments.isEmpty())
            row.lastActive = stats.segments.last().end;
        if (!slices.isEmpty())
            row.topApp = slices.first();
        row.screenshots = countWithin(captures, startMs, endMs);
        row.copies = countWithin(copies, startMs, endMs);
        row.notifications = countWithin(notifications, startMs, endMs);
        // From the sessions, like the day's total beside them: the intervals leave out time in no
        // named application, which was worked all the same.
        row.hourlySeconds = DayStats::activeSeconds(sessions, live, DayHours::starts(day, inputs.calendar));
        rows.append(row);
    }
    return rows;
}

QList<ProductivityReport::AppRow> ProductivityReport::appRows(const ReportInputs& inputs)
{
    const QList<AppSlice> slices = ActivityTimeline::breakdown(inputs.intervals, inputs.start(), inputs.end());
    double total = 0;
    for (const AppSlice& slice : slices)
        total += slice.seconds;

    struct Tally {
        QString name;
        qint64 opens = 0;
        qint64 launches = 0;
        QSet<QString> days;
    };
    // Keyed by bundle id, in the order the applications first appear over the days, so that rows
    // without foreground time come out in a fixed order.
    QHash<QString, Tally> tallies;
    QStringList tallyOrder;
    for (const LocalDay& day : inputs.days) {
        for (const AppUsageRecord& usage : inputs.usage.value(day.key())) {
            if (!tallies.contains(usage.bundleId))
                tallyOrder.append(usage.bundleId);
            Tally& tally = tallies[usage.bundleId];
            tally.name = usage.name;
            tally.opens += usage.activations;
            tally.launches += usage.launches;
            tally.days.insert(day.key());
        }
    }
    // The days each application was in front on. Intervals come in time order, so most repeat the
    // day last added for their application, and the set is searched only for a new one.
    struct Days {
        QSet<QString> keys;
        QString last;
    };
    QHash<QString, Days> intervalDays;
    for (const AppInterval& interval : inputs.intervals) {
        Days& days = intervalDays[interval.bundleId];
        if (days.last != interval.day) {
            days.keys.insert(interval.day);
            days.last = interval.day;
        }
    }

    QList<AppRow> rows;
    QSet<QString> sliced;
    for (const AppSlice& slice : slices) {
        const Tally tally = tallies.value(slice.bundleId);
        rows.append({slice.name, slice.seconds, total > 0 ? slice.seconds / total : 0, tally.opens, tally.launches,
            qint64(intervalDays.value(slice.bundleId).keys.size())});
        sliced.insert(slice.bundleId);
    }
    for (const QString& bundleId : tallyOrder) {
        if (sliced.contains(bundleId))
            continue;
        const Tally& tally = tallies[bundleId];
        rows.append({tally.name.isEmpty() ? bundleId : tally.name, 0, 0, tally.opens, tally.launches,
            qint64(tally.days.size())});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const AppRow& a, const AppRow& b) {
        return a.seconds != b.seconds ? a.seconds > b.seconds : a.opens > b.opens;
    });
    return rows;
}

QString ProductivityReport::title(const ReportInputs& inputs)
{
    if (inputs.days.isEmpty())
        return QStringLiteral("Tavrin report");
    const auto text = [&](const LocalDay& day) {
        return DateText::format(
            day.startDate(inputs.calendar), DateText::Fields::abbreviatedMonthDayYear, inputs.calendar);
    };
    const LocalDay& first = inputs.days.first();
    const LocalDay& last = inputs.days.last();
    if (first == last)
        return QStringLiteral("Tavrin report · ") + text(first);
    return QStringLiteral("Tavrin report · %1 – %2").arg(text(first), text(last));
}

QList<XLSXCell> ProductivityReport::header(const QStringList& titles)
{
    QList<XLSXCell> cells;
    cells.reserve(titles.size());
    for (const QString& title : titles)
        cells.append(XLSXCell::text(title, XLSXStyle::header));
    return cells;
}

namespace {

constexpr qsizetype sheetCount = 9;

// Sheet `i` in workbook order.
XLSXSheet sheetAt(qsizetype i, const ReportInputs& inputs, const QList<ProductivityReport::DayRow>& days,
    const QList<ProductivityReport::AppRow>& apps)
{
    using R = ProductivityReport;
    switch (i) {
    case 0: return R::summary(inputs, days, apps);
    case 1: return R::daysSheet(days, inputs.calendar);
    case 2: return R::hoursSheet(days, inputs.calendar);
    case 3: return R::appsSheet(apps);
    case 4: return R::timelineSheet(inputs);
    case 5: return R::sessionsSheet(inputs);
    case 6: return R::notificationsSheet(inputs);
    case 7: return R::clipboardSheet(inputs);
    default: return R::shelfSheet(inputs);
    }
}

} // namespace

QList<XLSXSheet> ProductivityReport::sheets(const ReportInputs& inputs)
{
    const QList<DayRow> days = dayRows(inputs);
    const QList<AppRow> apps = appRows(inputs);
    QList<XLSXSheet> all;
    for (qsizetype i = 0; i < sheetCount; ++i)
        all.append(sheetAt(i, inputs, days, apps));
    return all;
}

QByteArray ProductivityReport::workbook(const ReportInputs& inputs, const QDateTime& created)
{
    // Sheets are built one at a time as the writer asks for them, so only one is ever held.
    const QList<DayRow> days = dayRows(inputs);
    const QList<AppRow> apps = appRows(inputs);
    return XLSXWriter::write(
        sheetCount, [&](qsizetype i) { return sheetAt(i, inputs, days, apps); }, title(inputs),
        inputs.calendar.timeZone(), created);
}

} // namespace ostrel
