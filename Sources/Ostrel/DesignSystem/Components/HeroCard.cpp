#include "Ostrel/DesignSystem/Components/HeroCard.h"

#include "Ostrel/DesignSystem/AppIconImage.h"
#include "Ostrel/DesignSystem/Components/GlassCard.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View HeroCard::body() const
{
    const ThemePalette palette = environmentValue<PaletteKey>();
    return HStack(16,
        {
            Image(icon ? *icon : AppIconImage::image())
                .resizable()
                .frame(58, 58)
                .shadow(Color::black().opacity(palette.isDark ? 0.4 : 0.12), 4, 0, 2),
            VStack(3, HorizontalAlignment::leading,
                {
                    Text(title).font(Font::system(16, Font::Weight::semibold)).foregroundColor(palette.ink),
                    Text(subtitle).font(Font::system(13)).foregroundColor(palette.secondary),
                }),
            Spacer(12),
            trailing,
        })
        .padding(18)
        .modifier(GlassCard {palette, 16});
}

} // namespace ostrel
