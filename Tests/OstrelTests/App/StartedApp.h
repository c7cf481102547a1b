#pragma once

#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Support/TemporaryHome.h"

#include <QTimeZone>

// The application as start-up builds it, on the platform fakes and a hand-moved clock, in a home of
// its own. The test starts it.
struct StartedApp {
    testsupport::TemporaryHome home;
    platform::FakePlatform platform;
    platform::MemorySecretStore secrets;
    ostrel::FakeDialogs dialogs;
    ostrel::ManualClock clock {QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc(), 1000};
    ostrel::AppLifecycle lifecycle {platform.services(), clock, secrets, dialogs};
};
