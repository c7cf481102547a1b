#include "Ostrel/Features/Apps/AppsTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/DotGrid.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Tracking/ActivityTimeline.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Image.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View AppsTab::body() const
{
    const QList<AppUsageRecord> usage = model.usage.get();
    const QList<AppInterval> timeline = model.timeline.get();
    const LocalDay day = model.today.get();
    const Calendar calendar = model.clock().calendar();
    qint64 switches = 0;
    for (const AppUsageRecord& record : usage)
        switches += record.activations;

    ViewList rows;
    for (const AppUsageRecord& record : usage.first(std::min<qsizetype>(usage.size(), shownRows))) {
        const QList<double> hours = ActivityTimeline::hourly(timeline, record.bundleId, day, calendar);
        const QString duration = compactDuration(double(record.foregroundSeconds));
        rows.push_back(
            HStack(10,
                {
                    AppIcons::icon(model.platform().workspace(), record.bundlePath).resizable().frame(20, 20),
                    Text(record.name)
                        .font(Typography::caption().withWeight(Font::Weight::medium))
                        .foregroundColor(Palette::notchInk)
                        .lineLimit(1)
                        .frame(110, std::nullopt, Alignment::leading),
                    Text(QString::number(record.activations) + QStringLiteral("×"))
                        .font(Typography::caption().monospacedDigit())
                        .foregroundColor(Palette::notchSecondary)
                        .frame(34, std::nullopt, Alignment::trailing),
                    Text(duration)
                        .font(Typography::caption().withWeight(Font::Weight::medium).monospacedDigit())
                        .foregroundColor(Palette::notchInk)
                        .frame(54, std::nullopt, Alignment::trailing),
                    Spacer(8),
                    DotGrid {.columns = 24,
                        .rows = 1,
                        .tint = Tint::apps,
                        .dot = 8,
                        .gap = 2.5,
                        .value = [hours](int column, int) { return std::optional<double>(hours.value(column)); }},
                })
                .accessibilityElement(AccessibilityChildren::combine)
                .accessibilityLabel(record.name + QStringLiteral(": opened ") + QString::number(record.activations)
                    + QStringLiteral(" times, ") + duration + QStringLiteral(" in front"))
                .id(record.id()));
    }

    return TintCard {Tint::apps, 14,
        VStack(10, HorizontalAlignment::leading,
            {
                CardHeader {QStringLiteral("app.badge"), QStringLiteral("Apps today"),
                    QString::number(usage.size()) + QStringLiteral(" apps · ") + QString::number(switches)
                        + QStringLiteral(" switches"),
                    Tint::apps,
                    View(Text(QStringLiteral("each dot is an hour"))
                             .font(Typography::caption())
                             .foregroundColor(Palette::notchSecondary))},
                usage.isEmpty() ? Text(QStringLiteral("Switch between apps and they'll show up here."))
                                      .font(Typography::caption())
                                      .foregroundColor(Palette::notchSecondary)
                                : EmptyView(),
                ScrollView(VStack(8, std::move(rows))),
            })};
}

} // namespace ostrel
