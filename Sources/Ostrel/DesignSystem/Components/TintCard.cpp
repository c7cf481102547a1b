#include "Ostrel/DesignSystem/Components/TintCard.h"

#include "Ostrel/DesignSystem/Components/PastelCard.h"

namespace ostrel {

using namespace viewkit;

View TintCard::body() const
{
    return content.padding(padding)
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .modifier(PastelCard {tint, 18, false});
}

} // namespace ostrel
