// What the notch reads of the model beyond its plain fields.
#include "Ostrel/App/AppModel.h"

namespace ostrel {

bool AppModel::hasLiveActivity() const
{
    return nudgePending() || (settings().liveNotch && timer().has_value()) || meetingStartedAt().has_value()
        || musicLive();
}

} // namespace ostrel
