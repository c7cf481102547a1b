#include "Ostrel/Features/Today/TodayDetail.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "Ostrel/Features/Today/TodayText.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

TimeWindow TodayDetail::window() const
{
    if (const std::optional<TimeWindow>& window = hovered.get())
        return *window;
    const Calendar calendar = model.clock().calendar();
    if (const std::optional<LocalDay> day = model.pastDay())
        return {day->startDate(calendar), day->endDate(calendar), QStringLiteral("All day")};
    const QDateTime now = model.clock().now();
    return {now.addSecs(-qint64(recentMinutes.get()) * 60), now,
        QStringLiteral("Last ") + TodayText::windowLabel(recentMinutes.get())};
}

View TodayDetail::body() const
{
    const TimeWindow shown = window();
    const QList<AppSlice> slices = model.breakdown(shown.from, shown.to);
    double total = 0;
    for (const AppSlice& slice : slices)
        total += slice.seconds;
    const bool isHovering = hovered.get().has_value();
    const bool past = model.pastDay().has_value();

    ViewList header {
        Text(shown.title)
            .font(Typography::callout().withWeight(Font::Weight::semibold))
            .foregroundColor(Palette::notchInk)
            .lineLimit(1),
        Spacer(4),
    };
    if (!isHovering && !past) {
        for (const int minutes : windowOptions)
            header.push_back(option(minutes));
    }

    ViewList rows {
        HStack(4, std::move(header)),
        Text(total > 0 ? compactDuration(total)
                    + (past && !isHovering ? QStringLiteral(" of app time") : QStringLiteral(" active"))
                       : QStringLiteral("No activity recorded"))
            .font(Typography::caption())
            .foregroundColor(Tint::today),
    };
    const platform::Workspace& workspace = model.platform().workspace();
    for (const AppSlice& slice : slices.first(std::min<qsizetype>(slices.size(), shownApps))) {
        rows.push_back(HStack(7,
            {
                AppIcons::icon(workspace, slice.bundlePath).resizable().frame(14, 14),
                Text(slice.name).font(Typography::caption()).foregroundColor(Palette::notchInk).lineLimit(1),
                Spacer(4),
                Text(compactDuration(slice.seconds))
                    .font(Typography::caption().monospacedDigit())
                    .foregroundColor(Palette::notchSecondary),
            })
                           .id(slice.bundleId));
    }
    const Font foot = Font::system(10);
    if (!isHovering)
        rows.push_back(Text(QStringLiteral("Hover the dots below for any moment"))
                           .font(foot)
                           .foregroundColor(Palette::notchSecondary)
                           .lineLimit(1));
    else if (slices.size() > shownApps)
        rows.push_back(Text(QStringLiteral("+%1 more apps").arg(slices.size() - shownApps))
                           .font(foot)
                           .foregroundColor(Palette::notchSecondary));

    return VStack(4, HorizontalAlignment::leading, std::move(rows))
        .padding(10)
        .background(RoundedRectangle(14, RoundedCornerStyle::continuous).fill(Color::white().opacity(0.35)));
}

View TodayDetail::option(int minutes) const
{
    const bool selected = minutes == recentMinutes.get();
    const State<int> recent = recentMinutes;
    return Button(Text(TodayText::windowLabel(minutes)).font(Font::system(10, Font::Weight::medium)),
        [recent, minutes] { recent = minutes; })
        .foregroundColor(selected ? Palette::notchInverse : Palette::notchSecondary)
        .padding(EdgeInsets {2, 6, 2, 6})
        .background(
            RoundedRectangle(4, RoundedCornerStyle::continuous).fill(selected ? Palette::notchInk : Color::clear()))
        .accessibilitySelected(selected)
        .id(QString::number(minutes));
}

} // namespace ostrel
