// Tavrin's entry point: a tray-style application with no window of its own at start.
#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/ProcessSetup.h"
#include "Ostrel/App/QuitTavrin.h"
#include "Ostrel/App/SingleInstance.h"
#include "Ostrel/App/WidgetDialogs.h"
#include "Ostrel/DesignSystem/AppIconImage.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Linux/HeapPolicy.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/Linux/SecretServiceStore.h"
#include "Platform/Linux/TerminationSignals.h"
#include "Platform/Linux/WebFontCopies.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace ostrel::OstrelApp {

int main(int argc, char** argv)
{
    prepareTavrinProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setDesktopFileName(QStringLiteral("tavrin"));
    // Closing the last window never quits: the application lives in the tray and the notch.
    QApplication::setQuitOnLastWindowClosed(false);

    // Connected before start-up, so that a logout during the database alert still ends the process:
    // closing the windows ends a modal alert, quitting ends the event loop.
    platform::TerminationSignals termination;
    bool terminated = false;
    QObject::connect(&termination, &platform::TerminationSignals::received, &app, [&terminated] {
        terminated = true;
        quitTavrin();
    });

    // The lock beside the database comes first: without it a second launch could share the file.
    WidgetDialogs dialogs;
    std::unique_ptr<SingleInstance> instance;
    try {
        instance = SingleInstance::claim(DatabaseManager::defaultDirectory());
    } catch (const std::exception& error) {
        qCritical("Tavrin couldn't open its database: %s", error.what());
        dialogs.warn(QStringLiteral("Tavrin couldn't open its database"), QString::fromUtf8(error.what()));
        return 1;
    }
    if (!instance)
        return 0;

    const std::unique_ptr<platform::PlatformServices> platform = platform::makeLinuxPlatform();
    SystemClock clock;
    // The service keys are asked for now, so that they are known before the assistant needs one.
    platform::SecretServiceStore secrets(SettingsStore::serviceKeys);
    AppLifecycle lifecycle(*platform, clock, secrets, dialogs);
    lifecycle.afterTrayItem = [] {
        platform::rejectWebFontCopies();
        QApplication::setWindowIcon(AppIconImage::windowIcon());
    };
    lifecycle.returnFreeMemory = &platform::HeapPolicy::returnFreePages;
    if (!lifecycle.applicationDidFinishLaunching())
        return 1;
    QObject::connect(
        instance.get(), &SingleInstance::reopenRequested, &lifecycle, &AppLifecycle::applicationShouldHandleReopen);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &lifecycle, &AppLifecycle::applicationWillTerminate);
    // A signal that came during start-up ended only the wait it came in (a keyring call, say): the
    // event loop below would forget it, so it is asked again once the loop runs.
    if (terminated)
        QTimer::singleShot(0, &app, &quitTavrin);
    return QApplication::exec();
}

} // namespace ostrel::OstrelApp

int main(int argc, char** argv)
{
    return ostrel::OstrelApp::main(argc, argv);
}
