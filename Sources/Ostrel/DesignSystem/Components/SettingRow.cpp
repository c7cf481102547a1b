#include "Ostrel/DesignSystem/Components/SettingRow.h"

#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View SettingRow::body() const
{
    const ThemePalette palette = environmentValue<PaletteKey>();
    const View detail = subtitle ? View(Text(*subtitle)
                                            .font(Font::system(12))
                                            .foregroundColor(tint.value_or(palette.secondary))
                                            .fixedSize(false, true))
                                 : EmptyView();
    return HStack(14,
        {
            Image::system(symbol)
                .font(Font::system(17))
                .foregroundColor(tint.value_or(palette.ink.opacity(0.8)))
                .frame(22, std::nullopt),
            VStack(2, HorizontalAlignment::leading,
                {
                    Text(title).font(Font::system(14)).foregroundColor(palette.ink),
                    detail,
                }),
            Spacer(12),
            trailing,
        })
        .padding(Edge::horizontal, 16)
        .padding(Edge::vertical, 11);
}

} // namespace ostrel
