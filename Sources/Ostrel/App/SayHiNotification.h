#pragma once

#include <QEvent>

namespace ostrel {

// The settings' "Wave hello" reaches the mascot as an in-process notification: posting sends
// one event to the application object, which the mascot controller watches with an event filter.
// Nothing happens while no mascot listens. Main thread.
struct SayHiNotification {
    static QEvent::Type type();
    static void post();
};

} // namespace ostrel
