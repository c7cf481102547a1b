#pragma once

#include "OstrelCore/Support/FormatClock.h"

namespace ostrel {

// The scrubber's clock text: the same clock text as every other duration in the app.
inline QString playbackClock(double seconds)
{
    return formatClock(seconds);
}

} // namespace ostrel
