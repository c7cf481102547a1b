#pragma once

#include <QDBusConnection>

namespace platform {

// The session bus the environment names now; QDBusConnection::sessionBus() keeps the first one.
QDBusConnection currentSessionBus();

} // namespace platform
