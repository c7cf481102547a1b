#include "Ostrel/DesignSystem/Components/CardGroup.h"

#include "Ostrel/DesignSystem/Components/GlassCard.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"

namespace ostrel {

using namespace viewkit;

View CardGroup::body() const
{
    return VStack(0, HorizontalAlignment::leading, {content})
        .padding(padding)
        .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading})
        .modifier(GlassCard {environmentValue<PaletteKey>(), 14});
}

} // namespace ostrel
