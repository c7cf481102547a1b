#include "Ostrel/DesignSystem/Components/PastelCard.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View PastelCard::body(View content) const
{
    const Shape shape = RoundedRectangle(radius, Continuous);
    const Color white = Color::white();
    return content.colorScheme(ColorScheme::light)
        .background(ZStack({
            shape.fill(Tint::pastel(tint)),
            Image(Grain::image())
                .resizable(Image::Resizing::tile)
                .opacity(0.07)
                .blendMode(BlendMode::multiply)
                .clipShape(shape),
            shape.fill(LinearGradient {Gradient {{{white.opacity(hovering ? 0.2 : 0.12), 0}, {Color::clear(), 0.5}}}}),
        }))
        // The rim is drawn over the content and must not take its clicks.
        .overlay(shape.strokeBorder(white.opacity(0.18), 1).allowsHitTesting(false));
}

} // namespace ostrel
