#include "Ostrel/Features/Today/DayStrip.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Today/StripSlots.h"
#include "Ostrel/Features/Today/TodayTab.h"
#include "Ostrel/Features/Today/TodayText.h"
#include "OstrelCore/Support/Clock.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View DayStrip::body() const
{
    constexpr double gap = TodayTab::gap;
    const std::optional<LocalDay> past = model.pastDay();
    const Calendar calendar = model.clock().calendar();
    const QDateTime dayStart = past.value_or(model.today.get()).startDate(calendar);
    const QList<ActivityBucket> buckets
        = StripSlots::day(past ? model.viewedTimeline.get() : model.timeline.get(), dayStart);
    const qint64 nowIndex = StripSlots::nowIndex(dayStart, past ? std::nullopt : std::optional(model.clock().now()));
    const TodayHover state = hover;
    const DayStrip strip = *this;

    return GeometryReader([state, strip, buckets, nowIndex, dayStart, calendar](const GeometryProxy& proxy) {
        const double w = cellWidth(proxy.size.width(), gap);
        std::optional<DotGrid::ColumnRange> hourColumns;
        if (const std::optional<int> hour = state.hoveredHour.get())
            hourColumns = DotGrid::ColumnRange {2 * *hour, 2 * *hour + 1};
        ViewList labels;
        for (int hour = 0; hour < 24; ++hour)
            labels.push_back(strip.hourLabel(hour, w, dayStart));
        return VStack(4, HorizontalAlignment::leading,
            {
                DotGrid {
                    .columns = StripSlots::dayColumns,
                    .rows = StripSlots::dayRows,
                    .tint = Tint::today,
                    .dot = 7,
                    .cellWidth = w,
                    .gap = gap,
                    .highlighted = state.hoveredCell.get(),
                    .highlightedColumns = hourColumns,
                    .value = [buckets, nowIndex](
                                 int column, int row) { return StripSlots::dayValue(buckets, nowIndex, column, row); },
                    .onHover =
                        [state, buckets, calendar](std::optional<DotGrid::Cell> cell) {
                            const int index = cell ? StripSlots::dayIndex(cell->column, cell->row) : -1;
                            if (cell && (index < 0 || index >= buckets.size()))
                                return;
                            state.hoveredCell = cell;
                            state.hoveredHour = std::nullopt;
                            if (!cell) {
                                state.hovered = std::nullopt;
                                return;
                            }
                            const ActivityBucket& slot = buckets.at(index);
                            state.hovered
                                = TimeWindow {slot.start, slot.end, TodayText::range(slot.start, slot.end, calendar)};
                        },
                },
                HStack(gap, std::move(labels)).accessibilityHidden(),
            });
    }).frame(std::nullopt, height(gap));
}

View DayStrip::hourLabel(int hour, double width, const QDateTime& dayStart) const
{
    const TodayHover state = hover;
    const Calendar calendar = model.clock().calendar();
    return Text(hour % 3 == 0 ? TodayText::hourLabel(hour) : QString())
        .font(Font::system(9, Font::Weight::medium))
        .foregroundColor(state.hoveredHour.get() == hour ? Palette::notchInk : Palette::notchSecondary)
        .lineLimit(1)
        .fixedSize()
        .frame(2 * width + TodayTab::gap, 12, Alignment::leading)
        .contentShape(Rectangle())
        .onHover([state, hour, dayStart, calendar](bool inside) {
            if (inside) {
                const QDateTime start = dayStart.addSecs(qint64(hour) * 3600);
                const QDateTime end = start.addSecs(3600);
                state.hoveredHour = hour;
                state.hoveredCell = std::nullopt;
                state.hovered = TimeWindow {start, end, TodayText::range(start, end, calendar)};
            } else if (state.hoveredHour.get() == hour) {
                // Moving straight onto the next label keeps that label's window.
                state.hoveredHour = std::nullopt;
                state.hovered = std::nullopt;
            }
        })
        .id(QString::number(hour));
}

} // namespace ostrel
