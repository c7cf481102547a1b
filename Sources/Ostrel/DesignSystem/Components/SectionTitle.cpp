#include "Ostrel/DesignSystem/Components/SectionTitle.h"

#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View SectionTitle::body() const
{
    return Text(text)
        .font(Font::system(14, Font::Weight::semibold))
        .foregroundColor(environmentValue<PaletteKey>().ink)
        .padding(EdgeInsets {.top = 14, .leading = 4, .bottom = 2});
}

} // namespace ostrel
