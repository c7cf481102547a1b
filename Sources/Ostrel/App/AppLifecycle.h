#pragma once

#include "Ostrel/App/AppPage.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace platform {
class PlatformServices;
}

namespace viewkit {
class HostingWindow;
}

namespace ostrel {

class AppModel;
class ClipboardMonitor;
class DatabaseManager;
class Dialogs;
class KeyHooks;
class MainWindow;
class MeetingRecorder;
class NotificationBannerWatcher;
class NotchController;
class MascotController;
class OstrelClock;
class QtDelayedSteps;
class ScreenshotWatcher;
class SecretStore;
class StatusItemController;
class VoiceAssistant;

// Builds the running application in its fixed order, keeps every long-lived part, and answers
// the application's reopen and termination. Main thread only.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    AppLifecycle(platform::PlatformServices& platform, OstrelClock& clock, SecretStore& secrets, Dialogs& dialogs,
        QObject* parent = nullptr);
    ~AppLifecycle() override;

    // Runs start-up once. False when the database did not open: the user has then been told, nothing
    // else was built, and the application should end with a failure.
    bool applicationDidFinishLaunching();
    // The application is quitting: the open session and interval are written.
    void applicationWillTerminate();
    // The user launched the application again while it runs.
    void applicationShouldHandleReopen();
    void showApp(AppPage page);

    // Run once the tray item is made and the model started, before anything else is built: the
    // set-up that the tray item, whose symbols were drawn at build time, does not wait for (the
    // fonts', which must come before the first text, and the windows' icon).
    std::function<void()> afterTrayItem;
    // Run on a worker once the panel has stayed closed a while and the drawing caches are emptied:
    // hands the memory they held back to the system.
    std::function<void()> returnFreeMemory;

    // Present once start-up got past the database.
    AppModel* model() const { return m_model.get(); }
    StatusItemController* statusItem() const { return m_statusItem.get(); }
    KeyHooks* keyHooks() const { return m_keyHooks.get(); }
    VoiceAssistant* voiceAssistant() const { return m_voice.get(); }
    // Present once shown the first time; it is kept, hidden, when closed.
    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    NotchController* notch() const { return m_notch.get(); }
    MascotController* mascot() const { return m_mascot.get(); }
    // Present from a start with the welcome flow unfinished until the flow ends.
    viewkit::HostingWindow* welcomeWindow() const { return m_welcome.get(); }

private:
    void migrateDefaultsFromOstrel();
    void observeSystem();
    void keepLoginItem();
    // The welcome window; its end registers the login item and opens the notch on the Rewind tab.
    void showWelcome();
    // Centres the welcome window, frame included, on the screen, no taller than it.
    void placeWelcome();
    void welcomeDone();
    // Copies and new screenshots flow into the model from here on, whatever the settings say.
    void startCapture();
    // Re-applies the key hooks after every settings change.
    void observeSettings();
    // The one voice assistant, on the talk key and in the notch.
    void startVoiceAssistant();

    platform::PlatformServices& m_platform;
    OstrelClock& m_clock;
    SecretStore& m_secrets;
    Dialogs& m_dialogs;
    std::unique_ptr<DatabaseManager> m_db;
    std::unique_ptr<AppModel> m_model;
    // Goes before the model; quitting while recording keeps the recording folder.
    std::unique_ptr<MeetingRecorder> m_meetings;
    std::unique_ptr<QtDelayedSteps> m_notchSteps;
    std::unique_ptr<NotchController> m_notch;
    std::unique_ptr<MascotController> m_mascot;
    std::unique_ptr<StatusItemController> m_statusItem;
    std::unique_ptr<KeyHooks> m_keyHooks;
    // Goes before the key hooks and the notch it reports to.
    std::unique_ptr<VoiceAssistant> m_voice;
    std::unique_ptr<ClipboardMonitor> m_clipboardMonitor;
    std::unique_ptr<ScreenshotWatcher> m_screenshotWatcher;
    std::unique_ptr<NotificationBannerWatcher> m_notificationWatcher;
    // Follows a changed screenshot folder, and a folder that becomes readable, within a minute.
    QTimer m_screenshotRefresh;
    // Runs while the panel stays closed: then what drawing cached for it goes back to the system.
    QTimer m_releaseAtRest;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<viewkit::HostingWindow> m_welcome;
};

} // namespace ostrel
