#include "Ostrel/DesignSystem/Components/GlassCard.h"

#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

View GlassCard::body(View content) const
{
    const Shape shape = RoundedRectangle(radius, Continuous);
    const Color white = Color::white();
    const View edge = palette.glass
        ? View(shape.strokeBorder(LinearGradient {Gradient {{{white.opacity(0.16), 0}, {white.opacity(0.04), 1}}}}, 1))
        : EmptyView();
    // The edge is drawn over the content but must not take its clicks.
    return content.background(shape.fill(palette.card)).overlay(edge.allowsHitTesting(false));
}

} // namespace ostrel
