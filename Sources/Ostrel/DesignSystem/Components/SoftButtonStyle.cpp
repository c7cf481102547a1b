#include "Ostrel/DesignSystem/Components/SoftButtonStyle.h"

#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View SoftButtonStyle::operator()(const ButtonStyleConfiguration& configuration) const
{
    const ThemePalette palette = environmentValue<PaletteKey>();
    // A disabled button does not answer presses visually.
    const bool pressed = configuration.isPressed && configuration.isEnabled;
    const Shape shape = RoundedRectangle(5, Continuous);
    const Color fill = prominent ? palette.accent : palette.selection.opacity(pressed ? 1.0 : 0.85);
    const double edge = palette.glass && !prominent ? 0.08 : 0;
    return configuration.label.font(Font::system(13, Font::Weight::medium))
        .foregroundColor(prominent ? Color::white() : palette.ink)
        .padding(Edge::horizontal, 12)
        .padding(Edge::vertical, 7)
        .background(shape.fill(fill))
        .overlay(shape.strokeBorder(Color::white().opacity(edge), 1))
        .opacity(!configuration.isEnabled ? 0.45
                : pressed                 ? 0.85
                                          : 1)
        .fixedSize();
}

} // namespace ostrel
