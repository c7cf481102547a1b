#include "Ostrel/Features/Overview/RecapCard.h"

#include "Ostrel/DesignSystem/AppIconImage.h"
#include "Ostrel/DesignSystem/Components/AppIconTile.h"
#include "Ostrel/DesignSystem/Components/DotGrid.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/CountText.h"
#include "OstrelCore/Support/DateText.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

struct Chip {
    qint64 count;
    const char* symbol;
    const char* word;
    const char* plural;
};

View topApp(const AppSlice& slice, double top)
{
    return HStack(6,
        {
            AppIconTile {slice.name, slice.bundlePath, 14},
            Text(slice.name)
                .font(Typography::caption())
                .foregroundColor(Palette::notchInk)
                .lineLimit(1)
                .frame(FrameLimits {.minWidth = 66, .maxWidth = 66, .alignment = Alignment::leading}),
            DotMeter {slice.seconds / std::max(1.0, top), Tint::rewind, 8, 5, 2},
            Text(compactDuration(slice.seconds))
                .font(Typography::caption().monospacedDigit())
                .foregroundColor(Palette::notchSecondary)
                .lineLimit(1)
                .fixedSize(),
        })
        .fixedSize();
}

} // namespace

View RecapCard::stat(const QString& label, const QString& value) const
{
    return HStack(6,
        {
            Text(label)
                .font(Typography::caption())
                .foregroundColor(Palette::notchSecondary)
                .frame(FrameLimits {.minWidth = 92, .maxWidth = 92, .alignment = Alignment::leading}),
            Text(value)
                .font(Typography::caption().withWeight(Font::Weight::medium).monospacedDigit())
                .foregroundColor(Palette::notchInk)
                .lineLimit(1)
                .fixedSize(),
        });
}

View RecapCard::body() const
{
    const View mark = forSharing
        ? HStack(6,
            {
                Image(AppIconImage::image()).resizable().frame(18, 18),
                Text(QStringLiteral("Tavrin")).font(Typography::caption()).foregroundColor(Palette::notchSecondary),
            })
        : EmptyView();
    const View header = HStack(8, VerticalAlignment::firstTextBaseline,
        {
            VStack(2, HorizontalAlignment::leading,
                {
                    Text(QStringLiteral("Your day"))
                        .font(Typography::callout().withWeight(Font::Weight::semibold))
                        .foregroundColor(Palette::notchInk),
                    Text(DateText::format(now, DateText::Fields::weekdayMonthDay, calendar))
                        .font(Typography::caption())
                        .foregroundColor(Tint::rewind),
                }),
            Spacer(),
            mark,
        });

    const QString started = firstStart ? DateText::shortTime(*firstStart, calendar) : QStringLiteral("\u2014");
    ViewList apps;
    const double top = summary.topApps.isEmpty() ? 0 : summary.topApps.first().seconds;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, summary.topApps.size()); ++i)
        apps.push_back(topApp(summary.topApps[i], top).id(summary.topApps[i].id()));
    const View figures = HStack(22, VerticalAlignment::top,
        {
            VStack(0, HorizontalAlignment::leading,
                {
                    Text(compactDuration(summary.activeSeconds))
                        .font(Font::system(34, Font::Weight::semibold, Font::Design::rounded))
                        .foregroundColor(Palette::notchInk),
                    Text(QStringLiteral("worked")).font(Typography::caption()).foregroundColor(Palette::notchSecondary),
                })
                .fixedSize(),
            VStack(4, HorizontalAlignment::leading,
                {
                    stat(QStringLiteral("Started"), started),
                    stat(QStringLiteral("Breaks"), QString::number(summary.breaks)),
                    stat(QStringLiteral("Longest stretch"), compactDuration(longestStretch)),
                }),
            // The rows' icons, names and meters line up; the column keeps to the trailing side.
            VStack(6, HorizontalAlignment::leading, std::move(apps))
                .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::topTrailing}),
        });

    View chart = EmptyView();
    if (hours.size() == 24) {
        const int hourNow = int(calendar.components(now).hour.value_or(0));
        DotGrid grid {.columns = 24,
            .rows = 1,
            .tint = Tint::rewind,
            .dot = forSharing ? 15.0 : 12.0,
            .gap = forSharing ? 5.0 : 4.0};
        grid.value = [hours = hours, hourNow](int column, int) -> std::optional<double> {
            if (column > hourNow)
                return std::nullopt;
            return hours[column];
        };
        ViewList axis;
        for (const char* label : {"12 AM", "6 AM", "12 PM", "6 PM", "11 PM"}) {
            if (!axis.empty())
                axis.push_back(Spacer());
            axis.push_back(
                Text(QString::fromLatin1(label)).font(Font::system(8)).foregroundColor(Palette::notchSecondary));
        }
        chart = VStack(3, HorizontalAlignment::leading,
            {View(grid), HStack(8, std::move(axis)).frame(grid.width(), std::nullopt)});
    }

    ViewList chips;
    for (const Chip& chip : {Chip {summary.screenshots, "camera.viewfinder", "screenshot", "screenshots"},
             Chip {summary.copies, "doc.on.clipboard", "copy", "copies"},
             Chip {summary.voiceNotes, "waveform", "voice note", "voice notes"}}) {
        if (chip.count <= 0)
            continue;
        const QString text = countText(chip.count, QString::fromLatin1(chip.word), QString::fromLatin1(chip.plural));
        chips.push_back(HStack(4, {Image::system(QString::fromLatin1(chip.symbol)), Text(text)})
                            .font(Font::system(10, Font::Weight::medium))
                            .foregroundColor(Palette::notchInk)
                            .padding(Edge::horizontal, 8)
                            .padding(Edge::vertical, 3)
                            .background(Capsule(RoundedCornerStyle::continuous).fill(Color::white().opacity(0.08)))
                            .id(QString::fromLatin1(chip.word)));
    }
    const View chipRow = chips.empty() ? EmptyView() : HStack(8, std::move(chips));

    View card = VStack(12, HorizontalAlignment::leading, {header, figures, chart, chipRow});
    if (forSharing) {
        const LinearGradient gradient {
            Gradient::colors({Color::rgb(0x241F2E), Color::black()}), UnitPoint::top, UnitPoint::bottom};
        card = card.padding(22).background(RoundedRectangle(22, RoundedCornerStyle::continuous).fill(gradient));
    }
    return card.colorScheme(ColorScheme::dark);
}

} // namespace ostrel
