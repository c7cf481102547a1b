#include "Platform/Linux/LinuxPlatform.h"

#include "Platform/Linux/AudioSystemSound.h"
#include "Platform/Linux/AutostartLoginItem.h"
#include "Platform/Linux/LinuxSystemEvents.h"
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Linux/ProcBootTime.h"
#include "Platform/Linux/QtScreens.h"
#include "Platform/Linux/SettingsUserDefaults.h"
#include "Platform/Linux/XScreenSaverIdleTime.h"

namespace platform {

std::unique_ptr<PlatformServices> makeLinuxPlatform()
{
    PlatformServices::Parts parts;
    parts.userDefaults = std::make_unique<SettingsUserDefaults>();
    parts.idleTime = std::make_unique<XScreenSaverIdleTime>();
    parts.workspace = std::make_unique<LinuxWorkspace>(QDBusConnection::sessionBus());
    parts.systemEvents = std::make_unique<LinuxSystemEvents>(LinuxSystemEvents::Sources{});
    parts.screens = std::make_unique<QtScreens>();
    parts.loginItem = std::make_unique<AutostartLoginItem>();
    parts.bootTime = std::make_unique<ProcBootTime>();
    parts.systemSound = std::make_unique<AudioSystemSound>();
    return std::make_unique<PlatformServices>(std::move(parts));
}

} // namespace platform
