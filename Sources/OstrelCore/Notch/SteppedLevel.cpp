#include "OstrelCore/Notch/SteppedLevel.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

float steppedLevel(float level, bool up, bool fine)
{
    const float steps = fine ? 64 : 16;
    // A level the system could not read counts as silence rather than spreading into the result.
    const float known = std::isnan(level) ? 0 : level;
    const float snapped = std::round(known * steps);
    return std::clamp((snapped + (up ? 1 : -1)) / steps, 0.0f, 1.0f);
}

} // namespace ostrel
