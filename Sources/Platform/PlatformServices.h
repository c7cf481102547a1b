#pragma once

#include "Platform/BootTime.h"
#include "Platform/IdleTime.h"
#include "Platform/LoginItem.h"
#include "Platform/Screens.h"
#include "Platform/SystemEvents.h"
#include "Platform/SystemSound.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"

#include <memory>

namespace platform {

// Every desktop service the application uses, built once at start-up (the Linux set or the
// in-memory fakes) and handed down by reference. A new service is one more member of Parts and
// one more accessor.
class PlatformServices {
public:
    struct Parts {
        std::unique_ptr<UserDefaults> userDefaults;
        std::unique_ptr<IdleTime> idleTime;
        std::unique_ptr<Workspace> workspace;
        std::unique_ptr<SystemEvents> systemEvents;
        std::unique_ptr<Screens> screens;
        std::unique_ptr<LoginItem> loginItem;
        std::unique_ptr<BootTime> bootTime;
        std::unique_ptr<SystemSound> systemSound;
    };

    // Throws std::invalid_argument when a part is missing, so no caller ever meets a null service.
    explicit PlatformServices(Parts parts);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    UserDefaults& userDefaults() const { return *m_parts.userDefaults; }
    IdleTime& idleTime() const { return *m_parts.idleTime; }
    Workspace& workspace() const { return *m_parts.workspace; }
    SystemEvents& systemEvents() const { return *m_parts.systemEvents; }
    Screens& screens() const { return *m_parts.screens; }
    LoginItem& loginItem() const { return *m_parts.loginItem; }
    BootTime& bootTime() const { return *m_parts.bootTime; }
    SystemSound& systemSound() const { return *m_parts.systemSound; }

private:
    Parts m_parts;
};

} // namespace platform
