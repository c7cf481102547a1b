#pragma once

#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "Platform/Linux/SecretServiceStore.h"
#include "Platform/PlatformServices.h"
#include "Support/TemporaryHome.h"

#include <memory>

// The application as its entry point builds it, on a fresh home: the Linux platform services, the
// system clock and the desktop's keyring; only the dialogs answer by themselves, so that nothing
// waits for a person.
class RunningTavrin {
public:
    RunningTavrin();
    ~RunningTavrin();
    RunningTavrin(const RunningTavrin&) = delete;
    RunningTavrin& operator=(const RunningTavrin&) = delete;

    ostrel::AppLifecycle& lifecycle() { return *m_lifecycle; }
    ostrel::AppModel& model() const;

private:
    testsupport::TemporaryHome m_home;
    std::unique_ptr<platform::PlatformServices> m_platform;
    ostrel::SystemClock m_clock;
    // Read ahead as the entry point does.
    platform::SecretServiceStore m_secrets {ostrel::SettingsStore::serviceKeys};
    ostrel::FakeDialogs m_dialogs;
    std::unique_ptr<ostrel::AppLifecycle> m_lifecycle;
};
