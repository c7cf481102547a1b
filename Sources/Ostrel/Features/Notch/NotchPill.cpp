#include "Ostrel/Features/Notch/NotchPill.h"

#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View NotchPill::operator()(const ButtonStyleConfiguration& configuration) const
{
    const Shape shape = RoundedRectangle(5, RoundedCornerStyle::continuous);
    const bool pressed = configuration.isPressed;
    const Color fill
        = primary ? color(environmentValue<AccentColorKey>()) : Palette::notchInk.opacity(pressed ? 0.16 : 0.09);
    const Font font
        = large ? Font::system(13, Font::Weight::semibold) : Typography::caption().withWeight(Font::Weight::medium);
    return configuration.label.font(font)
        .lineLimit(1)
        .fixedSize()
        .padding(Edge::horizontal, large ? 16 : 12)
        .padding(Edge::vertical, large ? 8 : 5)
        .foregroundColor(primary ? Color::white() : Palette::notchInk)
        .background(shape.fill(fill))
        .opacity(pressed ? 0.8 : 1)
        .contentShape(shape);
}

View symbolLabel(const QString& title, const QString& symbol)
{
    return HStack(4, {Image::system(symbol), Text(title)});
}

View pillButton(const QString& title, const QString& symbol, bool primary, std::function<void()> action)
{
    return Button(symbolLabel(title, symbol), std::move(action)).buttonStyle(NotchPill {primary, false});
}

} // namespace ostrel
