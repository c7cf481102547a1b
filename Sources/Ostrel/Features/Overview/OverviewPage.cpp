#include "Ostrel/Features/Overview/OverviewPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/AppIconTile.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/HeroCard.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/SegmentedPill.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Overview/CapturedTodayCard.h"
#include "Ostrel/Features/Overview/DashboardData.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/DateText.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Task.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

constexpr int shownApps = 5;
constexpr double weekBarHeight = 80;

// Once now and then every half minute while the page shows; the snapshot's store reads, with the
// day's timeline, run off the main thread, and the next wait starts when the snapshot is in.
void refresh(AppModel* model, State<DashboardData> data, Task task)
{
    if (task.isCancelled())
        return;
    model->loadDashboard([=](const DashboardData& loaded) {
        if (task.isCancelled())
            return;
        data.set(loaded);
        task.sleep(OverviewPage::refreshMilliseconds, [=] { refresh(model, data, task); });
    });
}

View tile(const ThemePalette& p, const QString& title, const QString& value, const QString& caption)
{
    return VStack(3, HorizontalAlignment::leading,
        {
            Text(title).font(Font::system(12)).foregroundColor(p.secondary),
            Text(value)
                .font(Font::system(24, Font::Weight::medium).monospacedDigit())
                .foregroundColor(p.ink)
                .lineLimit(1)
                .minimumScaleFactor(0.7),
            Text(caption).font(Font::system(11)).foregroundColor(p.secondary).lineLimit(1),
        })
        .padding(Edge::horizontal, 16)
        .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading});
}

View tiles(const ThemePalette& p, const DashboardData& d, const Calendar& calendar)
{
    const auto divider = [&p] { return View(Rectangle().fill(p.hairline).frame(1, 44)); };
    return CardGroup {0,
        HStack(0,
            {
                tile(p, QStringLiteral("Worked"), compactDuration(d.workedToday),
                    d.firstStart ? QStringLiteral("since ") + DateText::shortTime(*d.firstStart, calendar)
                                 : QStringLiteral("not started")),
                divider(),
                tile(p, QStringLiteral("Since your break"),
                    d.sinceBreak ? compactDuration(*d.sinceBreak) : QStringLiteral("Away"),
                    d.sinceBreak ? QStringLiteral("keep it under 1h 30m") : QStringLiteral("not counted")),
                divider(),
                tile(p, QStringLiteral("Breaks"), QString::number(d.breaks),
                    d.lastBreak ? QStringLiteral("last one ") + compactDuration(*d.lastBreak)
                                : QStringLiteral("none yet")),
                divider(),
                tile(p, QStringLiteral("Longest stretch"), compactDuration(d.longest), QStringLiteral("today")),
            })
            .padding(Edge::vertical, 14)};
}

View splitRow(const ThemePalette& p, const AppSlice& slice, double top)
{
    const double share = slice.seconds / top;
    return HStack(14,
        {
            AppIconTile {slice.name, slice.bundlePath, 24},
            Text(slice.name)
                .font(Font::system(14))
                .foregroundColor(p.ink)
                .lineLimit(1)
                .frame(FrameLimits {.minWidth = 150, .maxWidth = 150, .alignment = Alignment::leading}),
            GeometryReader([accent = p.accent, share](const GeometryProxy& proxy) {
                return View(Capsule().fill(accent.opacity(0.85)).frame(std::max(proxy.size.width() * share, 4.0), 6))
                    .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading});
            }).frame(std::nullopt, 20),
            Text(compactDuration(slice.seconds))
                .font(Font::system(13, Font::Weight::medium).monospacedDigit())
                .foregroundColor(p.ink)
                .frame(FrameLimits {.minWidth = 64, .maxWidth = 64, .alignment = Alignment::trailing}),
        })
        .padding(Edge::horizontal, 16)
        .padding(Edge::vertical, 10);
}

View split(const ThemePalette& p, const QList<AppSlice>& slices)
{
    if (slices.isEmpty())
        return CardGroup {0,
            SettingRow {QStringLiteral("hourglass"), QStringLiteral("Nothing yet"),
                QStringLiteral("Use your computer for a bit and this fills in.")}};
    ViewList rows;
    const double top = slices.first().seconds;
    for (qsizetype i = 0; i < std::min<qsizetype>(shownApps, slices.size()); ++i) {
        if (i > 0)
            rows.push_back(RowDivider {54});
        rows.push_back(splitRow(p, slices[i], top).id(slices[i].id()));
    }
    return CardGroup {0, VStack(0, HorizontalAlignment::leading, std::move(rows))};
}

View weekCard(const ThemePalette& p, const DashboardData& d, const Calendar& calendar)
{
    double scale = 3600;
    for (const double total : d.weekTotals)
        scale = std::max(scale, total);
    ViewList columns;
    for (qsizetype i = 0; i < d.weekDays.size(); ++i) {
        const double total = i < d.weekTotals.size() ? d.weekTotals[i] : 0;
        const bool today = i == d.weekDays.size() - 1;
        const int weekday = d.weekDays[i].startDate(calendar).toTimeZone(calendar.timeZone()).date().dayOfWeek();
        columns.push_back(VStack(6,
            {
                Text(total > 60 ? compactDuration(total) : QStringLiteral("\u2013"))
                    .font(Font::system(11, Font::Weight::medium).monospacedDigit())
                    .foregroundColor(today ? p.ink : p.secondary),
                RoundedRectangle(5, Continuous)
                    .fill(today ? p.accent : p.selection)
                    .frame(FrameLimits {.maxWidth = infinity,
                        .minHeight = std::max(total * weekBarHeight / scale, 4.0),
                        .maxHeight = std::max(total * weekBarHeight / scale, 4.0)}),
                Text(calendar.locale().dayName(weekday, QLocale::ShortFormat))
                    .font(Font::system(11))
                    .foregroundColor(today ? p.ink : p.secondary),
            })
                              .frame(FrameLimits {.maxWidth = infinity})
                              .id(QString::number(i)));
    }
    return CardGroup {0,
        HStack(12, VerticalAlignment::bottom, std::move(columns))
            .frame(FrameLimits {.minHeight = 124, .maxHeight = 124, .alignment = Alignment::bottom})
            .padding(16)};
}

} // namespace

View OverviewPage::content(const DashboardData& d, Binding<bool> week) const
{
    const ThemePalette p = environmentValue<PaletteKey>();
    const Calendar calendar = model->clock().calendar();
    AppModel* m = model;

    const View hero = HeroCard {
        model->greeting().remove(QLatin1Char('.')),
        d.sinceBreak
            ? QStringLiteral("Working \u00b7 ") + compactDuration(*d.sinceBreak)
                + QStringLiteral(" since your last break")
            : QStringLiteral("On a break \u00b7 ") + compactDuration(d.awayFor) + QStringLiteral(", not counted"),
        std::nullopt,
        d.sinceBreak ? View(
            PageButton {QStringLiteral("Take a break"), QStringLiteral("cup.and.saucer"), [m] { m->takingBreak(); }})
                     : EmptyView(),
    };
    const View splitHeader = HStack(8,
        {
            SectionTitle {QStringLiteral("Where your time went")},
            Spacer(),
            View(SegmentedPill<bool> {{{false, QStringLiteral("Today")}, {true, QStringLiteral("7 days")}}, week})
                .fixedSize(),
        })
                                 .padding(Edge::top, 10);

    return VStack(0,
        {
            PageHeader {QStringLiteral("Overview"),
                PageButton {QStringLiteral("Open the notch"), QStringLiteral("rectangle.topthird.inset.filled"),
                    [m] { m->openNotch(NotchTab::rewind); }}},
            PageBody {Group({
                hero,
                SectionTitle {QStringLiteral("Today")},
                tiles(p, d, calendar),
                splitHeader,
                split(p, week.get() ? d.splitWeek : d.splitToday),
                SectionTitle {QStringLiteral("This week")},
                weekCard(p, d, calendar),
                SectionTitle {QStringLiteral("Captured today")},
                CapturedTodayCard {d, model},
            })},
        });
}

View OverviewPage::body() const
{
    const State<DashboardData> data = state(DashboardData());
    const State<bool> week = state(false);
    AppModel* m = model;
    return content(data.get(), week.binding()).task([m, data](Task task) { refresh(m, data, task); });
}

} // namespace ostrel
