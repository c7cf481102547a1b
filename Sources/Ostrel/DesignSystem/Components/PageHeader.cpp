#include "Ostrel/DesignSystem/Components/PageHeader.h"

#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View PageHeader::body() const
{
    const ThemePalette palette = environmentValue<PaletteKey>();
    return VStack(0,
        {
            HStack(8,
                {
                    Text(title).font(Font::system(20, Font::Weight::semibold)).foregroundColor(palette.ink),
                    Spacer(),
                    trailing,
                })
                .padding(Edge::horizontal, 28)
                .frame(FrameLimits {.maxWidth = PageBody::readableWidth})
                .frame(FrameLimits {.maxWidth = infinity})
                .frame(std::nullopt, 52),
            Rectangle().fill(palette.hairline).frame(std::nullopt, 1),
        });
}

} // namespace ostrel
