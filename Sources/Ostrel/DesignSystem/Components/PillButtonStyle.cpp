#include "Ostrel/DesignSystem/Components/PillButtonStyle.h"

#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

Color PillButtonStyle::PillBody::fill(bool hovering) const
{
    switch (kind) {
    case Kind::primary: return hovering ? Palette::ink.opacity(0.88) : Palette::ink;
    case Kind::accent: {
        const Color accent = color(environmentValue<AccentColorKey>());
        return hovering ? accent.opacity(0.9) : accent;
    }
    case Kind::outline:
    case Kind::subtle: return hovering ? Palette::hover : Color::clear();
    }
    return Color::clear();
}

View PillButtonStyle::PillBody::body() const
{
    // The button reports hover itself; the wash follows it, enabled or not.
    const bool hovering = configuration.isHovered;
    const Shape shape = RoundedRectangle(5, Continuous);
    const Color text = kind == Kind::primary ? Palette::background
        : kind == Kind::accent               ? Color::white()
                                             : Palette::ink;
    const Font font = (compact ? Typography::caption() : Typography::callout()).withWeight(Font::Weight::medium);
    return configuration.label.font(font)
        .padding(Edge::horizontal, compact ? 12 : 18)
        .padding(Edge::vertical, compact ? 6 : 9)
        .foregroundColor(text)
        .background(shape.fill(fill(hovering)))
        .overlay(shape.strokeBorder(kind == Kind::outline ? Palette::border : Color::clear(), 1))
        .opacity(!configuration.isEnabled ? 0.4
                : configuration.isPressed ? 0.75
                                          : 1)
        .contentShape(shape);
}

} // namespace ostrel
