#include "Ostrel/Features/Keys/LevelBar.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "OstrelCore/Notch/LevelRules.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

const LevelKind::Volume* volumeOf(const LevelKind& kind)
{
    return std::get_if<LevelKind::Volume>(&kind.value);
}

} // namespace

QString LevelBar::symbol() const
{
    const LevelKind::Volume* volume = volumeOf(kind);
    return volume ? LevelRules::volumeSymbol(value, volume->muted) : LevelRules::brightnessSymbol(value);
}

Color LevelBar::fill() const
{
    const LevelKind::Volume* volume = volumeOf(kind);
    if (!volume)
        return Tint::shelf;
    return volume->muted ? Color::white().opacity(0.3) : Color::white();
}

QString LevelBar::label() const
{
    const LevelKind::Volume* volume = volumeOf(kind);
    if (!volume)
        return QStringLiteral("Brightness");
    return volume->muted ? QStringLiteral("Volume, muted") : QStringLiteral("Volume");
}

View LevelBar::body() const
{
    const double level = value;
    const Color color = fill();
    View bar = GeometryReader([level, color](const GeometryProxy& proxy) {
        return ZStack(Alignment::leading,
            {
                Capsule(Continuous).fill(Color::white().opacity(0.16)),
                Capsule(Continuous).fill(color).frame(LevelRules::fillWidth(proxy.size.width(), level), std::nullopt),
            });
    }).frame(std::nullopt, 6);
    const std::optional<Animation> motion
        = currentEnvironment().reduceMotion ? std::nullopt : std::optional(Animation::spring(0.25, 0.85, 0));
    return HStack(10, VerticalAlignment::center,
        {
            Image::system(symbol())
                .font(Font::system(12, Font::Weight::semibold))
                .foregroundColor(Palette::notchInk)
                .frame(20, std::nullopt)
                .contentTransition(ContentTransition::symbolReplace())
                .accessibilityHidden(),
            bar.accessibilityHidden(),
            Text(QString::number(LevelRules::percent(level)))
                .font(Font::system(11, Font::Weight::semibold, Font::Design::rounded).monospacedDigit())
                .foregroundColor(Palette::notchSecondary)
                .frame(26, std::nullopt, Alignment::trailing)
                .contentTransition(ContentTransition::numericText())
                .accessibilityHidden(),
        })
        .animation(motion, level)
        .accessibilityLabel(label())
        .accessibilityValue(LevelRules::spokenValue(level));
}

} // namespace ostrel
