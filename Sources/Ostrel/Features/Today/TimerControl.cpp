#include "Ostrel/Features/Today/TimerControl.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "OstrelCore/Support/FormatClock.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"
#include "ViewKit/TimelineView.h"

namespace ostrel {

using namespace viewkit;

View TimerControl::body() const
{
    AppModel& m = model;
    const std::optional<CountdownTimer> timer = model.timer.get();
    const Font small = Font::system(10, Font::Weight::semibold);
    if (!timer) {
        ViewList row {Image::system(QStringLiteral("timer")).font(small).foregroundColor(Palette::notchSecondary)};
        for (const int minutes : presets) {
            row.push_back(
                Button(Text(QString::number(minutes) + u'm'), [&m, minutes] { m.startTimer(minutes); })
                    .font(small)
                    .lineLimit(1)
                    .fixedSize()
                    .foregroundColor(Palette::notchInk)
                    .padding(EdgeInsets {3, 6, 3, 6})
                    .background(RoundedRectangle(5, RoundedCornerStyle::continuous).fill(Color::white().opacity(0.1)))
                    .help(QStringLiteral("Start a %1-minute timer").arg(minutes))
                    .id(QString::number(minutes)));
        }
        return HStack(4, std::move(row));
    }
    const QDateTime endsAt = timer->endsAt;
    return TimelineView(TimelineSchedule::periodic(1), [&m, endsAt](const TimelineContext& tick) {
        return HStack(6,
            {
                Image::system(QStringLiteral("timer"))
                    .font(Font::system(10, Font::Weight::semibold))
                    .foregroundColor(Tint::storage),
                Text(formatClock(std::max(0.0, tick.date.msecsTo(endsAt) / 1000.0)))
                    .font(Typography::caption().withWeight(Font::Weight::semibold).monospacedDigit())
                    .foregroundColor(Palette::notchInk)
                    .fixedSize()
                    .layoutPriority(1),
                Spacer(4),
                // Both pills with symbol and title do not fit the 158-point column beside the time
                // in this font: "+5" carries its sign, and Stop keeps its name for reading and hover.
                Button(Text(QStringLiteral("+5")), [&m] { m.extendTimer(5); }).buttonStyle(NotchPill {false, false}),
                Button(Image::system(QStringLiteral("stop.fill")), [&m] { m.stopTimer(); })
                    .buttonStyle(NotchPill {false, false})
                    .accessibilityLabel(QStringLiteral("Stop"))
                    .help(QStringLiteral("Stop")),
            });
    });
}

} // namespace ostrel
