// What the notch reads of the model beyond its plain fields.
#include "Ostrel/App/AppModel.h"

namespace ostrel {

bool AppModel::hasLiveActivity() const
{
    // Playing music joins these once the now-playing client lives in the model.
    return nudgePending() || (settings().liveNotch && timer().has_value()) || meetingStartedAt().has_value();
}

} // namespace ostrel
