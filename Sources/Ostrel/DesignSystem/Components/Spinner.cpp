#include "Ostrel/DesignSystem/Components/Spinner.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"

#include <numbers>

namespace ostrel {

using namespace viewkit;

View Spinner::body() const
{
    const auto spinning = state(false);
    StrokeStyle line = StrokeStyle::width(1.8);
    line.lineCap = Qt::RoundCap;
    return Circle()
        .trim(0.15, 0.85)
        .stroke(tint, line)
        .frame(size, size)
        .rotationEffect(spinning() ? 2 * std::numbers::pi : 0)
        .onAppear([spinning] { spinning = true; })
        .accessibilityLabel(QStringLiteral("Working"));
}

} // namespace ostrel
