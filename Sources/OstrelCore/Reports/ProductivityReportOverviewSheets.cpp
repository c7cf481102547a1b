// The overview sheets of the productivity workbook: Summary, Days, Hours and Apps.
#include "OstrelCore/Reports/ProductivityReport.h"

#include "OstrelCore/Reports/ListSheet.h"
#include "OstrelCore/Support/DateText.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

XLSXCell label(const QString& text)
{
    return XLSXCell::text(text, XLSXStyle::label);
}

QList<XLSXCell> metric(const QString& name, const XLSXCell& value)
{
    return {label(name), value};
}

XLSXCell metricDuration(double seconds)
{
    return XLSXCell::duration(seconds, XLSXStyle::metricDuration);
}

XLSXCell metricInteger(qint64 value)
{
    return XLSXCell::integer(value, XLSXStyle::metricInteger);
}

XLSXCell dateCell(const LocalDay& day, const Calendar& calendar)
{
    return XLSXCell::date(day.startDate(calendar), XLSXStyle::date);
}

XLSXCell timeOrEmpty(const std::optional<QDateTime>& instant)
{
    return instant ? XLSXCell::time(*instant, XLSXStyle::time) : XLSXCell::empty();
}

// "12a", "1a" … "11a", "12p", "1p" … "11p".
QStringList hourLabels()
{
    QStringList labels;
    for (int hour = 0; hour < 24; ++hour)
        labels.append(QStringLiteral("%1%2").arg(hour % 12 == 0 ? 12 : hour % 12).arg(QChar(hour < 12 ? u'a' : u'p')));
    return labels;
}

} // namespace

XLSXSheet ProductivityReport::summary(const ReportInputs& inputs, const QList<DayRow>& days, const QList<AppRow>& apps)
{
    double worked = 0;
    qint64 activeDays = 0;
    qint64 breaks = 0;
    double longest = 0;
    qint64 screenshots = 0;
    for (const DayRow& day : days) {
        worked += double(day.stats.totalActiveSeconds);
        activeDays += day.stats.totalActiveSeconds > 0 ? 1 : 0;
        breaks += day.stats.breaks;
        longest = std::max(longest, double(day.stats.longestStretchSeconds));
        screenshots += day.screenshots;
    }
    const qint64 voiceNotes = std::count_if(
        inputs.shelf.begin(), inputs.shelf.end(), [](const ShelfItem& item) { return item.kind == ShelfKind::voice; });

    QString subtitle = inputs.userName.isEmpty() ? QString() : inputs.userName + QStringLiteral(" · ");
    subtitle += QStringLiteral("Generated ")
        + DateText::format(inputs.now, DateText::Fields::abbreviatedDateShortTime, inputs.calendar)
        + QStringLiteral(" · Recorded privately on this computer");

    XLSXSheet sheet;
    sheet.name = QStringLiteral("Summary");
    sheet.rows = {
        {XLSXCell::text(title(inputs), XLSXStyle::title)},
        {XLSXCell::text(subtitle, XLSXStyle::subtitle)},
        {},
        {XLSXCell::text(QStringLiteral("At a glance"), XLSXStyle::section)},
        metric(QStringLiteral("Time worked"), metricDuration(worked)),
        metric(
            QStringLiteral("Average per active day"), metricDuration(activeDays > 0 ? worked / double(activeDays) : 0)),
        metric(QStringLiteral("Active days"), metricInteger(activeDays)),
        metric(QStringLiteral("Breaks taken"), metricInteger(breaks)),
        metric(QStringLiteral("Longest stretch without a break"), metricDuration(longest)),
        metric(QStringLiteral("Screenshots"), metricInteger(screenshots)),
        metric(QStringLiteral("Things copied"), metricInteger(inputs.clipboard.size())),
        metric(QStringLiteral("Notifications"), metricInteger(inputs.notifications.size())),
        metric(QStringLiteral("Voice notes"), metricInteger(voiceNotes)),
        {},
        {XLSXCell::text(QStringLiteral("Where the time went"), XLSXStyle::section)},
        header({QStringLiteral("App"), QStringLiteral("Time in front"), QStringLiteral("Share"),
            QStringLiteral("Times opened")}),
    };
    const qsizetype listed = std::min<qsizetype>(10, apps.size());
    for (qsizetype i = 0; i < listed; ++i) {
        const AppRow& app = apps[i];
        sheet.rows.append(
            {XLSXCell::text(app.name, XLSXStyle::text), XLSXCell::duration(app.seconds, XLSXStyle::duration),
                XLSXCell::percent(app.share, XLSXStyle::percent), XLSXCell::integer(app.opens, XLSXStyle::integer)});
    }
    if (listed == 0)
        sheet.rows.append(
            {XLSXCell::text(QStringLiteral("No app activity recorded in this range."), XLSXStyle::subtitle)});
    sheet.rows.append(QList<XLSXCell> {});
    sheet.rows.append(
        {XLSXCell::text(QStringLiteral("Times are when you were actually at the computer (idle time and sleep "
                                       "are not counted). Durations are hours:minutes and can be summed. "
                                       "More detail is on the other sheets."),
            XLSXStyle::wrapped)});

    const int note = int(sheet.rows.size());
    sheet.widths = {36, 18, 12, 14};
    sheet.merges = {QStringLiteral("A1:D1"), QStringLiteral("A2:D2"), QStringLiteral("A%1:D%1").arg(note)};
    sheet.rowHeights = {{1, 30}, {note, 34}};
    sheet.tabColor = QStringLiteral("E47B48");
    sheet.showGridLines = false;
    return sheet;
}

XLSXSheet ProductivityReport::daysSheet(const QList<DayRow>& days, const Calendar& calendar)
{
    XLSXSheet sheet = listSheet(QStringLiteral("Days"),
        header({QStringLiteral("Date"), QStringLiteral("Started"), QStringLiteral("Last active"),
            QStringLiteral("Worked"), QStringLiteral("Breaks"), QStringLiteral("Longest stretch"),
            QStringLiteral("Last break"), QStringLiteral("Most used app"), QStringLiteral("Screenshots"),
            QStringLiteral("Copies"), QStringLiteral("Notifications")}),
        {20, 12, 12, 11, 9, 15, 11, 22, 12, 9, 13}, QStringLiteral("C792EA"));
    for (const DayRow& day : days) {
        const DayStats& stats = day.stats;
        const std::optional<double> lastBreak = stats.lastBreakSeconds();
        sheet.rows.append({dateCell(day.day, calendar), timeOrEmpty(stats.firstStart), timeOrEmpty(day.lastActive),
            XLSXCell::duration(double(stats.totalActiveSeconds), XLSXStyle::duration),
            XLSXCell::integer(stats.breaks, XLSXStyle::integer),
            XLSXCell::duration(double(stats.longestStretchSeconds), XLSXStyle::duration),
            lastBreak ? XLSXCell::duration(*lastBreak, XLSXStyle::duration) : XLSXCell::empty(),
            day.topApp ? XLSXCell::text(day.topApp->name, XLSXStyle::text) : XLSXCell::empty(),
            XLSXCell::integer(day.screenshots, XLSXStyle::integer), XLSXCell::integer(day.copies, XLSXStyle::integer),
            XLSXCell::integer(day.notifications, XLSXStyle::integer)});
    }
    return sheet;
}

XLSXSheet ProductivityReport::hoursSheet(const QList<DayRow>& days, const Calendar& calendar)
{
    XLSXSheet sheet;
    sheet.name = QStringLiteral("Hours");
    sheet.rows = {header(
        QStringList {QStringLiteral("Minutes active by hour")} + hourLabels() + QStringList {QStringLiteral("Total")})};
    for (const DayRow& day : days) {
        QList<XLSXCell> row {dateCell(day.day, calendar)};
        for (const double seconds : day.hourlySeconds)
            row.append(XLSXCell::number(std::round(seconds / 60), XLSXStyle::heat));
        row.append(XLSXCell::duration(double(day.stats.totalActiveSeconds), XLSXStyle::duration));
        sheet.rows.append(row);
    }
    sheet.widths = {22};
    sheet.widths.append(QList<double>(24, 4.6));
    sheet.widths.append(9);
    sheet.frozenRows = 1;
    sheet.heatMaps = {QStringLiteral("B2:Y%1").arg(std::max<qsizetype>(sheet.rows.size(), 2))};
    sheet.tabColor = QStringLiteral("EE8A5A");
    return sheet;
}

XLSXSheet ProductivityReport::appsSheet(const QList<AppRow>& apps)
{
    return listSheet(QStringLiteral("Apps"),
        header({QStringLiteral("App"), QStringLiteral("Time in front"), QStringLiteral("Share of time"),
            QStringLiteral("Times opened"), QStringLiteral("Launches"), QStringLiteral("Days used")}),
        {28, 14, 13, 13, 10, 10}, QStringLiteral("8F86F2"), apps, [](const AppRow& app) {
            return QList<XLSXCell> {XLSXCell::text(app.name, XLSXStyle::text),
                XLSXCell::duration(app.seconds, XLSXStyle::duration), XLSXCell::percent(app.share, XLSXStyle::percent),
                XLSXCell::integer(app.opens, XLSXStyle::integer), XLSXCell::integer(app.launches, XLSXStyle::integer),
                XLSXCell::integer(app.daysUsed, XLSXStyle::integer)};
        });
}

} // namespace ostrel
