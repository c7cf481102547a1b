#include "Ostrel/DesignSystem/Components/IconBadge.h"

#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View IconBadge::body() const
{
    return Image::system(symbol)
        .font(Font::system(size * 0.45, Font::Weight::medium))
        .foregroundColor(tint)
        .frame(size, size)
        .background(RoundedRectangle(size * 0.3, Continuous).fill(tint.opacity(0.14)))
        .accessibilityHidden();
}

} // namespace ostrel
