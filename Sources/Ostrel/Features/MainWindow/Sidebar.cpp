#include "Ostrel/Features/MainWindow/Sidebar.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconImage.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Tracking/WorkTracker.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

QString Sidebar::status(const WorkTracker& tracker)
{
    if (const auto& current = tracker.current())
        return QStringLiteral("Working \u00b7 ") + compactDuration(current->activeSeconds);
    return QStringLiteral("On a break");
}

View Sidebar::item(AppPage page) const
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
    return Button(label, [m, page] { m->appPage = page; })
        .buttonStyle([](const ButtonStyleConfiguration& configuration) { return configuration.label; })
        .accessibilityLabel(title(page))
        .accessibilitySelected(selected);
}

View Sidebar::body() const
{
    const ThemePalette p = environmentValue<PaletteKey>();
    const View brand = HStack(11,
        {
            Image(AppIconImage::image())
                .resizable()
                .frame(40, 40)
                .shadow(Color::black().opacity(p.isDark ? 0.4 : 0.12), 3, 0, 1),
            VStack(1, HorizontalAlignment::leading,
                {
                    Text(QStringLiteral("Tavrin"))
                        .font(Font::system(16, Font::Weight::semibold))
                        .foregroundColor(p.ink),
                    Text(status(model->tracker.get())).font(Font::system(11)).foregroundColor(p.secondary),
                }),
        })
                           .padding(Edge::horizontal, 16)
                           .padding(Edge::bottom, 18);
    ViewList column {ColorView(Color::clear()).frame(std::nullopt, 46), brand};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            column.push_back(ColorView(Color::clear()).frame(std::nullopt, 14).id(QStringLiteral("gap%1").arg(g)));
        for (const AppPage page : groups[g])
            column.push_back(item(page).id(toString(page)));
    }
    column.push_back(Spacer());
    return VStack(0, HorizontalAlignment::leading, std::move(column)).padding(Edge::horizontal, 10);
}

} // namespace ostrel
