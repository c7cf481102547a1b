#include "Ostrel/Features/System/MemoryBreakdown.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Components/Spinner.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "OstrelCore/Monitor/MeterFraction.h"
#include "OstrelCore/Monitor/ProcessRole.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <QLocale>

namespace ostrel {

using namespace viewkit;

View MemoryBreakdown::body() const
{
    const bool browser = app.bundlePath && model.isBrowser(*app.bundlePath);
    const std::vector<RoleUsage> roles = model.processBreakdown.get();
    const double top = roles.empty() ? 1.0 : double(roles.front().bytes);
    const QLocale locale;

    ViewList lines;
    if (roles.empty()) {
        lines.push_back(HStack(6,
            {
                Spinner {Tint::memory, 10},
                Text(QStringLiteral("Looking inside…"))
                    .font(Typography::caption())
                    .foregroundColor(Palette::notchSecondary),
            }));
    }
    for (const RoleUsage& usage : roles) {
        View biggest = EmptyView();
        if (usage.role == ProcessRole::tabs && usage.count > 1) {
            biggest = Text(QStringLiteral("biggest ") + (browser ? QStringLiteral("tab") : QStringLiteral("window"))
                + u' ' + ByteCountText::memory(qint64(usage.largest), locale))
                          .font(Font::system(10))
                          .foregroundColor(Tint::today)
                          .lineLimit(1)
                          .fixedSize();
        }
        lines.push_back(HStack(8,
            {
                Image::system(symbol(usage.role))
                    .font(Font::system(10))
                    .foregroundColor(Tint::memory)
                    .frame(16, std::nullopt),
                Text(label(usage.role, browser))
                    .font(Typography::caption())
                    .foregroundColor(Palette::notchInk)
                    .frame(120, std::nullopt, Alignment::leading),
                Text(QStringLiteral("×") + locale.toString(usage.count))
                    .font(Font::system(10).monospacedDigit())
                    .foregroundColor(Palette::notchSecondary)
                    .frame(30, std::nullopt, Alignment::leading),
                DotMeter {meterFraction(double(usage.bytes), top), Tint::memory, 16, 5, 2},
                biggest,
                Spacer(6),
                Text(ByteCountText::memory(qint64(usage.bytes), locale))
                    .font(Typography::caption().monospacedDigit())
                    .foregroundColor(Palette::notchInk),
            })
                            .accessibilityElement(AccessibilityChildren::combine)
                            .id(usage.id()));
    }
    if (browser) {
        AppModel& owner = model;
        lines.push_back(HStack(8,
            {
                Image::system(QStringLiteral("info.circle"))
                    .font(Font::system(10))
                    .foregroundColor(Palette::notchSecondary),
                Text(QStringLiteral("To see which tab, extension or profile it is:"))
                    .font(Font::system(10))
                    .foregroundColor(Palette::notchSecondary),
                Button(HStack(4,
                           {Image::system(QStringLiteral("list.bullet.rectangle")),
                               Text(QStringLiteral("Per-tab details in ") + app.name)}),
                    [&owner, app = app] { owner.openTaskManager(app); })
                    .buttonStyle(NotchPill {true})
                    .help(QStringLiteral("Opens ") + app.name
                        + QStringLiteral(
                            "'s own Task Manager: memory for every tab, extension and profile, with End Process.")),
            })
                            .padding(EdgeInsets {2, 0, 0, 0}));
    }
    return VStack(5, HorizontalAlignment::leading, std::move(lines))
        .padding(EdgeInsets {6, 38, 6, 8})
        .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading})
        .background(RoundedRectangle(10, RoundedCornerStyle::continuous).fill(Color::white().opacity(0.35)));
}

} // namespace ostrel
