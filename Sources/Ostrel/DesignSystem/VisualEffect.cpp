#include "Ostrel/DesignSystem/VisualEffect.h"

namespace ostrel {

viewkit::View VisualEffect::body() const
{
    return viewkit::ColorView(viewkit::Color::clear()).preference<BehindWindowBlurKey>(true);
}

} // namespace ostrel
