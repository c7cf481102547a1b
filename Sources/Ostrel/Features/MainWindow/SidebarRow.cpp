#include "Ostrel/Features/MainWindow/SidebarRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View SidebarRow::body() const
{
    const ThemePalette p = environmentValue<PaletteKey>();
    const bool selected = model->appPage.get() == page;
    const Shape shape = RoundedRectangle(5, Continuous);
    const View label = HStack(11,
        {
            Image::system(symbol(page)).font(Font::system(15)).frame(22, std::nullopt),
            Text(title(page)).font(Font::system(14, selected ? Font::Weight::medium : Font::Weight::regular)),
            Spacer(),
        })
                           .foregroundColor(p.ink)
                           .padding(Edge::horizontal, 10)
                           .frame(std::nullopt, 34)
                           .background(shape.fill(selected ? p.selection : Color::clear()))
                           .contentShape(Rectangle());
    AppModel* m = model;
    return Button(label, [m, shown = page] { m->appPage = shown; })
        .buttonStyle([](const ButtonStyleConfiguration& configuration) { return configuration.label; })
        .accessibilityLabel(title(page))
        .accessibilitySelected(selected);
}

} // namespace ostrel
