#include "Ostrel/Features/Today/WeekStrip.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Today/StripSlots.h"
#include "Ostrel/Features/Today/TodayTab.h"
#include "Ostrel/Features/Today/TodayText.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View WeekStrip::body() const
{
    constexpr double gap = TodayTab::gap;
    const Calendar calendar = model.clock().calendar();
    const QList<StripSlots::WeekRow> rows = StripSlots::week(model.weekTimeline.get(), model.today.get(), calendar);
    const QDateTime now = model.clock().now();
    const TodayHover state = hover;
    AppModel* const owner = &model;

    return GeometryReader([state, rows, now, calendar, owner](const GeometryProxy& proxy) {
        const double w = cellWidth(proxy.size.width(), gap);
        const QLocale& locale = calendar.locale();
        ViewList days;
        for (const StripSlots::WeekRow& row : rows) {
            days.push_back(Text(DateText::narrowWeekday(int(row.day.weekday(calendar)), locale))
                               .font(Font::system(6.5, Font::Weight::medium))
                               .foregroundColor(Palette::notchSecondary)
                               .frame(std::nullopt, gap + 6)
                               .id(row.day.key()));
        }
        ViewList labels;
        for (int hour = 0; hour < StripSlots::weekHours; ++hour) {
            labels.push_back(Text(hour % 3 == 0 ? TodayText::hourLabel(hour) : QString())
                                 .font(Font::system(9, Font::Weight::medium))
                                 .foregroundColor(Palette::notchSecondary)
                                 .lineLimit(1)
                                 .fixedSize()
                                 .frame(w, 12, Alignment::leading)
                                 .id(QString::number(hour)));
        }
        const View grid = View(
            DotGrid {
                .columns = StripSlots::weekHours,
                .rows = StripSlots::weekDays,
                .tint = Tint::today,
                .dot = 6,
                .cellWidth = w,
                .gap = gap,
                .highlighted = state.hoveredCell.get(),
                .value = [rows, now](int column, int row) { return StripSlots::weekValue(rows, now, column, row); },
                .onHover =
                    [state, rows, calendar](std::optional<DotGrid::Cell> cell) {
                        if (cell
                            && (cell->row < 0 || cell->row >= rows.size() || cell->column < 0
                                || cell->column >= rows.at(cell->row).hours.size()))
                            return;
                        state.hoveredCell = cell;
                        if (!cell) {
                            state.hovered = std::nullopt;
                            return;
                        }
                        const ActivityBucket& slot = rows.at(cell->row).hours.at(cell->column);
                        const QString weekday
                            = calendar.locale().dayName(int(calendar.weekday(slot.start)), QLocale::ShortFormat);
                        state.hovered = TimeWindow {
                            slot.start, slot.end, weekday + u' ' + DateText::shortTime(slot.start, calendar)};
                    },
            })
                              .onTapGesture([state, rows, owner] {
                                  const std::optional<DotGrid::Cell> cell = state.hoveredCell.get();
                                  if (!cell || cell->row < 0 || cell->row >= rows.size())
                                      return;
                                  state.hoveredCell = std::nullopt;
                                  state.hovered = std::nullopt;
                                  owner->showDay(rows.at(cell->row).day);
                                  owner->todayMode = TodayMode::day;
                              })
                              .help(QStringLiteral("Click a day to see it in detail"));
        return VStack(4, HorizontalAlignment::leading,
            {
                HStack(6, VerticalAlignment::top,
                    {
                        VStack(0, HorizontalAlignment::trailing, std::move(days))
                            .frame(12, std::nullopt, Alignment::trailing),
                        grid,
                    }),
                HStack(gap, std::move(labels)).padding(Edge::leading, initials).accessibilityHidden(),
            });
    }).frame(std::nullopt, height(gap));
}

} // namespace ostrel
