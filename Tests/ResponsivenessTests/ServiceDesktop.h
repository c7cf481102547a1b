#pragma once

#include "Support/ChildProcess.h"
#include "Support/PrivateKeyring.h"
#include "Support/PulseServer.h"

#include <memory>

// Whether the desktop's services answer, or accept every call and never answer.
enum class Services { answering, hung };

// The desktop the harness starts the application on, beside the test's own X server: a window
// manager, a private session bus that starts nothing on demand, the accessibility bus and a
// PulseAudio server. Answering, an unlocked keyring runs on the session bus, the accessibility
// registry starts when first asked for, and the sound server runs. Hung, peers own the names of the
// keyring, the address book, the notification servers and a media player on the session bus and of
// the registry on the accessibility bus, and never answer a call; the sound server is stopped with
// SIGSTOP when the measured flow begins (stopped before, its short queue of connections waiting to
// be taken would fill within a few attempts, after which a new connection fails at once).
class ServiceDesktop {
public:
    explicit ServiceDesktop(Services services);
    ~ServiceDesktop();

    // The hung sound server stops answering from now on.
    void hangTheSoundServer();
    ServiceDesktop(const ServiceDesktop&) = delete;
    ServiceDesktop& operator=(const ServiceDesktop&) = delete;

private:
    Services m_services;
    PulseServer m_sound;
    PrivateKeyring m_bus;
    testsupport::ChildProcess m_windowManager;
    testsupport::ChildProcess m_accessibility;
    std::unique_ptr<testsupport::ChildProcess> m_hungServices;
    std::unique_ptr<testsupport::ChildProcess> m_hungRegistry;
};
