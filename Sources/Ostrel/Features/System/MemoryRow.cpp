#include "Ostrel/Features/System/MemoryRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/AppIcons.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QLocale>

namespace ostrel {

using namespace viewkit;

View MemoryRow::quitControl(bool hovering) const
{
    AppModel& owner = model;
    const AppMemory row = app;
    if (app.bundlePath) {
        const auto& states = model.quitting.get();
        if (const auto found = states.find(*app.bundlePath); found != states.end()) {
            if (*found == QuitState::quitting)
                return Text(QStringLiteral("Quitting…"))
                    .font(Typography::caption())
                    .foregroundColor(Palette::notchSecondary);
            return Button(
                HStack(4, {Image::system(QStringLiteral("xmark.octagon")), Text(QStringLiteral("Force Quit"))}),
                [&owner, row] { owner.forceQuit(row); })
                .buttonStyle(NotchPill {true})
                .help(app.name + QStringLiteral(" didn't quit. Force it to quit (unsaved changes are lost)."));
        }
    }
    if (hovering && model.canQuit(app)) {
        return Button(HStack(4, {Image::system(QStringLiteral("power")), Text(QStringLiteral("Quit"))}),
            [&owner, row] { owner.quit(row); })
            .buttonStyle(NotchPill {false})
            .help(QStringLiteral("Ask ") + app.name + QStringLiteral(" to quit. It can still ask you to save."));
    }
    return EmptyView();
}

View MemoryRow::body() const
{
    const auto hovering = state(false);
    const bool expandable = canExpand(app);
    const bool expanded = app.bundlePath && model.expandedMemoryApp().get() == app.bundlePath;
    const QString size = ByteCountText::memory(qint64(app.bytes), QLocale());

    ViewList name {Text(app.name)
                       .font(Typography::caption().withWeight(Font::Weight::medium))
                       .foregroundColor(Palette::notchInk)
                       .lineLimit(1)};
    if (app.processCount >= 2) {
        name.push_back(Text(QLocale().toString(app.processCount) + QStringLiteral(" processes"))
                           .font(Font::system(9))
                           .foregroundColor(Palette::notchSecondary));
    }

    View chevron = EmptyView();
    if (expandable) {
        chevron = Image::system(expanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"))
                      .font(Font::system(9, Font::Weight::semibold))
                      .foregroundColor(Palette::notchSecondary)
                      .help(expanded ? QStringLiteral("Hide breakdown")
                                     : QStringLiteral("See what's using it: tabs, extensions, GPU…"));
    }

    AppModel& owner = model;
    const std::optional<QString> path = app.bundlePath;
    View row = HStack(10,
        {
            AppIcons::icon(model.platform().workspace(), app.bundlePath).resizable().frame(20, 20),
            VStack(0, HorizontalAlignment::leading, std::move(name)).frame(150, std::nullopt, Alignment::leading),
            DotMeter {fraction, Tint::memory, 24, 6, 2.5},
            chevron,
            Spacer(8),
            Text(size)
                .font(Typography::caption().withWeight(Font::Weight::medium).monospacedDigit())
                .foregroundColor(Palette::notchInk)
                .frame(64, std::nullopt, Alignment::trailing),
            // At least its 86 pt: "Force Quit" is wider on our fonts, and the space before the size gives way.
            quitControl(hovering.get()).frame(FrameLimits {.minWidth = 86, .alignment = Alignment::trailing}),
        })
                   .padding(EdgeInsets {5, 8, 5, 8})
                   .background(RoundedRectangle(10, RoundedCornerStyle::continuous)
                                   .fill(hovering.get() || expanded ? Color::white().opacity(0.07) : Color::clear()))
                   .contentShape(RoundedRectangle(10, RoundedCornerStyle::continuous))
                   .onHover([hovering](bool inside) { hovering.set(inside); })
                   .accessibilityLabel(app.name + QStringLiteral(", ") + size);
    if (!expandable)
        return row;
    return row.onTapGesture([&owner, path, expanded] { owner.setExpandedMemoryApp(expanded ? std::nullopt : path); });
}

} // namespace ostrel
