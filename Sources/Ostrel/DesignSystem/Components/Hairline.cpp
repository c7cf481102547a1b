#include "Ostrel/DesignSystem/Components/Hairline.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "ViewKit/Shape.h"

namespace ostrel {

viewkit::View Hairline::body() const
{
    return viewkit::Rectangle().fill(Palette::border).frame(std::nullopt, 1);
}

} // namespace ostrel
