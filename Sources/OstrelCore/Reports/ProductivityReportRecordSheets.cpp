// The sheets of the productivity workbook that list the range's raw records: Timeline, Work
// sessions, Notifications, Clipboard and Shelf.
#include "OstrelCore/Reports/ProductivityReport.h"

#include "OstrelCore/Reports/ListSheet.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/ZoneOffsets.h"
#include "OstrelCore/Tracking/WorkTracker.h"

#include <QUrl>

#include <algorithm>
#include <vector>

namespace ostrel {

namespace {

constexpr qint64 millisecondsPerDay = 86'400'000;

XLSXCell dateOf(const QDateTime& instant)
{
    return XLSXCell::date(instant, XLSXStyle::date);
}

XLSXCell timeOf(const QDateTime& instant)
{
    return XLSXCell::time(instant, XLSXStyle::time);
}

XLSXCell text(const QString& value)
{
    return XLSXCell::text(value, XLSXStyle::text);
}

XLSXCell wrapped(const std::optional<QString>& value)
{
    return XLSXCell::text(value.value_or(QString()), XLSXStyle::wrapped);
}

QString reasonText(const WorkSessionRecord& record, const std::optional<QString>& liveId)
{
    if (!record.endReason)
        return liveId == record.id ? QStringLiteral("Still working") : QString();
    // A reason another build stored shows as it was stored.
    const std::optional<WorkTracker::EndReason> reason = fromString<WorkTracker::EndReason>(*record.endReason);
    if (!reason)
        return *record.endReason;
    return caseText(*reason, {"Stepped away", "Computer slept", "Screen locked", "New day", "Tavrin quit"});
}

QString clipboardType(ClipboardKind kind)
{
    QString name = toString(kind);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QString clipboardContent(const ClipboardItem& item, const QLocale& locale)
{
    switch (item.kind) {
    case ClipboardKind::image: return QStringLiteral("Image (%1)").arg(ByteCountText::file(item.byteSize, locale));
    case ClipboardKind::file: {
        QStringList paths;
        for (const QUrl& url : item.fileURLs())
            paths.append(url.toLocalFile());
        return paths.join(u'\n');
    }
    case ClipboardKind::text:
    case ClipboardKind::link: break;
    }
    return item.text.value_or(QString());
}

QString shelfKindText(ShelfKind kind)
{
    return caseText(kind, {"Screenshot", "Screen recording", "File", "Voice note"});
}

} // namespace

XLSXSheet ProductivityReport::timelineSheet(const ReportInputs& inputs)
{
    XLSXSheet sheet = listSheet(QStringLiteral("Timeline"),
        header({QStringLiteral("Date"), QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Duration"),
            QStringLiteral("App")}),
        {20, 11, 11, 10, 28}, QStringLiteral("56A8E8"));
    // A month holds tens of thousands of intervals: only their order is kept here, and each row is
    // built as it is written. Intervals under a second are left out; equal starts keep their order.
    const QList<AppInterval> intervals = inputs.intervals;
    std::vector<std::pair<qint64, qsizetype>> starts;
    starts.reserve(size_t(intervals.size()));
    for (qsizetype i = 0; i < intervals.size(); ++i) {
        if (secondsBetween(intervals[i].start, intervals[i].end) >= 1)
            starts.emplace_back(intervals[i].start.toMSecsSinceEpoch(), i);
    }
    // Gathered intervals come in start order: sorting is then only a check.
    if (!std::is_sorted(starts.begin(), starts.end()))
        std::sort(starts.begin(), starts.end());
    QList<qsizetype> order;
    order.reserve(qsizetype(starts.size()));
    for (const auto& start : starts)
        order.append(start.second);
    sheet.moreRows = {order.size(), 5, [intervals, order](qsizetype k) {
                          const AppInterval& interval = intervals[order[k]];
                          return QList<XLSXCell> {dateOf(interval.start), timeOf(interval.start), timeOf(interval.end),
                              XLSXCell::duration(secondsBetween(interval.start, interval.end), XLSXStyle::duration),
                              text(interval.name)};
                      }};
    return sheet;
}

XLSXSheet ProductivityReport::sessionsSheet(const ReportInputs& inputs)
{
    XLSXSheet sheet = listSheet(QStringLiteral("Work sessions"),
        header({QStringLiteral("Date"), QStringLiteral("Started"), QStringLiteral("Ended"),
            QStringLiteral("Active time"), QStringLiteral("Break before"), QStringLiteral("Ended because")}),
        {20, 11, 11, 12, 13, 16}, QStringLiteral("58C27D"));

    QList<WorkSessionRecord> records;
    for (const LocalDay& day : inputs.days)
        records += inputs.sessions.value(day.key());
    std::stable_sort(records.begin(), records.end(),
        [](const WorkSessionRecord& a, const WorkSessionRecord& b) { return a.startedAt < b.startedAt; });
    std::optional<QString> liveId;
    if (inputs.current) {
        liveId = inputs.current->id;
        const bool stored = std::any_of(
            records.begin(), records.end(), [&](const WorkSessionRecord& r) { return r.id == inputs.current->id; });
        if (!stored)
            records.append(inputs.current->record());
    }

    // Whether two instants fall on one local day: from their wall-clock milliseconds where both are
    // valid, as building each one's LocalDay text costs a time-zone conversion.
    ZoneOffsets zone(inputs.calendar.timeZone());
    const auto sameDay = [&](const QDateTime& a, const QDateTime& b) {
        if (!a.isValid() || !b.isValid())
            return LocalDay(a, inputs.calendar).key() == LocalDay(b, inputs.calendar).key();
        const auto dayOf = [](qint64 ms) { return ms / millisecondsPerDay - (ms % millisecondsPerDay < 0 ? 1 : 0); };
        return dayOf(zone.localMs(a)) == dayOf(zone.localMs(b));
    };
    std::optional<QDateTime> previousEnd;
    for (const WorkSessionRecord& record : records) {
        XLSXCell breakBefore = XLSXCell::empty();
        if (previousEnd && sameDay(*previousEnd, record.startedAt)) {
            breakBefore = XLSXCell::duration(
                std::max(0.0, secondsBetween(*previousEnd, record.startedAt)), XLSXStyle::duration);
        }
        sheet.rows.append({dateOf(record.startedAt), timeOf(record.startedAt), timeOf(record.end()),
            XLSXCell::duration(double(record.activeSeconds), XLSXStyle::duration), breakBefore,
            text(reasonText(record, liveId))});
        previousEnd = record.end();
    }
    return sheet;
}

XLSXSheet ProductivityReport::notificationsSheet(const ReportInputs& inputs)
{
    return listSheet(QStringLiteral("Notifications"),
        header({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("App"), QStringLiteral("Title"),
            QStringLiteral("Subtitle"), QStringLiteral("Text")}),
        {20, 10, 18, 30, 22, 60}, QStringLiteral("A8D86E"), inputs.notifications, [](const NotificationRecord& n) {
            return QList<XLSXCell> {dateOf(n.receivedAt), timeOf(n.receivedAt), text(n.appName), wrapped(n.title),
                wrapped(n.subtitle), wrapped(n.body)};
        });
}

XLSXSheet ProductivityReport::clipboardSheet(const ReportInputs& inputs)
{
    return listSheet(QStringLiteral("Clipboard"),
        header({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Copied from"), QStringLiteral("Type"),
            QStringLiteral("Content")}),
        {20, 10, 18, 9, 70}, QStringLiteral("E2708F"), inputs.clipboard, [&](const ClipboardItem& item) {
            return QList<XLSXCell> {dateOf(item.createdAt), timeOf(item.createdAt),
                text(item.sourceApp.value_or(QString())), text(clipboardType(item.kind)),
                wrapped(clipboardContent(item, inputs.calendar.locale()))};
        });
}

XLSXSheet ProductivityReport::shelfSheet(const ReportInputs& inputs)
{
    return listSheet(QStringLiteral("Shelf"),
        header({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Kind"), QStringLiteral("Name"),
            QStringLiteral("Location")}),
        {20, 10, 16, 40, 60}, QStringLiteral("E9B949"), inputs.shelf, [](const ShelfItem& item) {
            return QList<XLSXCell> {dateOf(item.createdAt), timeOf(item.createdAt), text(shelfKindText(item.kind)),
                text(item.name), wrapped(item.filePath)};
        });
}

} // namespace ostrel
