#pragma once

#include "Platform/SystemEvents.h"

namespace platform {

// System events a test emits itself: `emit events.willSleep();`.
class FakeSystemEvents final : public SystemEvents {
    Q_OBJECT
public:
    using SystemEvents::SystemEvents;
};

} // namespace platform
