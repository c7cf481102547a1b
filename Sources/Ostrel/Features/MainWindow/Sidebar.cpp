#include "Ostrel/Features/MainWindow/Sidebar.h"

#include "Ostrel/Features/MainWindow/SidebarRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconImage.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Tracking/WorkTracker.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

QString Sidebar::status(const WorkTracker& tracker)
{
    if (const auto& current = tracker.current())
        return QStringLiteral("Working \u00b7 ") + compactDuration(current->activeSeconds);
    return QStringLiteral("On a break");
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
            column.push_back(View(SidebarRow {model, page}).id(toString(page)));
    }
    column.push_back(Spacer());
    return VStack(0, HorizontalAlignment::leading, std::move(column)).padding(Edge::horizontal, 10);
}

} // namespace ostrel
