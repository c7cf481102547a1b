#pragma once

#include <QObject>

#include <memory>

namespace platform {
class PlatformServices;
}

namespace ostrel {

class DatabaseManager;
class OstrelClock;

// Builds the running application in its fixed order, keeps every long-lived part, and answers
// the application's reopen and termination.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    AppLifecycle(platform::PlatformServices& platform, OstrelClock& clock, QObject* parent = nullptr);
    ~AppLifecycle() override;

    // Runs start-up once. False when the database did not open: the user has then been told, nothing
    // else was built, and the application should end with a failure.
    bool applicationDidFinishLaunching();

private:
    void migrateDefaultsFromOstrel();

    platform::PlatformServices& m_platform;
    OstrelClock& m_clock;
    std::unique_ptr<DatabaseManager> m_db;
};

} // namespace ostrel
