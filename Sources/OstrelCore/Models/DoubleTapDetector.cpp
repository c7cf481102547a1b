#include "OstrelCore/Models/DoubleTapDetector.h"

namespace ostrel {

bool DoubleTapDetector::press(double time)
{
    if (lastPress && *lastPress <= time && time - *lastPress <= window) {
        lastPress.reset();
        return true;
    }
    lastPress = time;
    return false;
}

} // namespace ostrel
