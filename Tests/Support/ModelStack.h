#pragma once

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/PlatformServices.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Support/TemporaryHome.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>
#include <type_traits>

namespace testsupport {

// What the application's model stands on in a test: a real database file in a temporary home, a
// clock (by default one moved by hand, from Tuesday 5 March 2024 9:00 UTC), the platform services
// (made from `parts`, or the test's own, such as a FakePlatform's that it scripts), an in-memory
// keyring and dialogs that answer as told. The model itself is built by buildModel(), so that a
// test may first start what the model should find. Header-only: it needs the application, which
// the support library does not link.
template <typename Clock = ostrel::ManualClock>
class ModelStack {
public:
    explicit ModelStack(platform::PlatformServices::Parts parts)
        : m_ownServices(std::make_unique<platform::PlatformServices>(std::move(parts)))
        , services(*m_ownServices)
    {
    }
    explicit ModelStack(platform::PlatformServices& testsServices)
        : services(testsServices)
    {
    }

    ostrel::AppModel& buildModel()
    {
        model = std::make_unique<ostrel::AppModel>(
            *db, clock, services, secrets, dialogs, home.filePath(QStringLiteral("data")));
        return *model;
    }

    TemporaryHome home;
    std::unique_ptr<ostrel::DatabaseManager> db {
        ostrel::DatabaseManager::open(home.filePath(QStringLiteral("ostrel.sqlite")))};
    Clock clock = startingClock();

private:
    std::unique_ptr<platform::PlatformServices> m_ownServices;

public:
    platform::PlatformServices& services;
    platform::MemorySecretStore secrets;
    ostrel::FakeDialogs dialogs;
    std::unique_ptr<ostrel::AppModel> model;

private:
    static Clock startingClock()
    {
        if constexpr (std::is_same_v<Clock, ostrel::ManualClock>)
            return Clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc(), 1000);
        else
            return Clock();
    }
};

} // namespace testsupport
