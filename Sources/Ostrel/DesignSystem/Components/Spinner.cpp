#include "Ostrel/DesignSystem/Components/Spinner.h"

#include "ViewKit/Animation.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"

#include <numbers>

namespace ostrel {

using namespace viewkit;

View Spinner::body() const
{
    const auto spinning = state(false);
    // Keyed on `spinning`: once shown it turns for good, unless the user asks for less motion.
    const std::optional<Animation> turning = currentEnvironment().reduceMotion
        ? std::nullopt
        : std::optional<Animation>(Animation::linear(0.9).repeatForever(false));
    StrokeStyle line = StrokeStyle::width(1.8);
    line.lineCap = Qt::RoundCap;
    return Circle()
        .trim(0.15, 0.85)
        .stroke(tint, line)
        .frame(size, size)
        .rotationEffect(spinning() ? 2 * std::numbers::pi : 0)
        .animation(turning, spinning())
        .onAppear([spinning] { spinning = true; })
        .accessibilityLabel(QStringLiteral("Working"));
}

} // namespace ostrel
