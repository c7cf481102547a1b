#include "Ostrel/DesignSystem/Components/RowDivider.h"

#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View RowDivider::body() const
{
    return Rectangle()
        .fill(environmentValue<PaletteKey>().hairline)
        .frame(std::nullopt, 1)
        .padding(EdgeInsets {.leading = inset, .trailing = 16});
}

} // namespace ostrel
