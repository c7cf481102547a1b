#include "Ostrel/DesignSystem/Components/FieldStyle.h"

#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View FieldStyle::body(View content) const
{
    const Shape shape = RoundedRectangle(10, Continuous);
    return content.textFieldStyle(TextFieldStyle::plain)
        .font(Typography::body())
        .padding(Edge::horizontal, 12)
        .padding(Edge::vertical, 9)
        .background(shape.fill(Palette::surface))
        .overlay(focused ? shape.strokeBorder(color(environmentValue<AccentColorKey>()), 2)
                         : shape.strokeBorder(Palette::border, 1));
}

} // namespace ostrel
