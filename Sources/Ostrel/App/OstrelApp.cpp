// Tavrin's entry point: a tray-style application with no window of its own at start.
#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/SingleInstance.h"
#include "Ostrel/App/WidgetDialogs.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/Linux/SecretServiceStore.h"
#include "Platform/Linux/TerminationSignals.h"

#include <QApplication>
#include <QDir>

namespace ostrel::OstrelApp {

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setDesktopFileName(QStringLiteral("tavrin"));
    // Closing the last window never quits: the application lives in the tray and the notch.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString dataFolder = QDir(UserFolders::applicationSupport()).filePath(QString::fromLatin1(DatabaseManager::folderName));
    const std::unique_ptr<SingleInstance> instance = SingleInstance::claim(SingleInstance::nameFor(dataFolder));
    if (!instance)
        return 0;

    // Connected before start-up, so that a logout during the database alert still ends the process:
    // closing the windows ends a modal alert, quitting ends the event loop.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, &app, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });

    const std::unique_ptr<platform::PlatformServices> platform = platform::makeLinuxPlatform();
    SystemClock clock;
    platform::SecretServiceStore secrets;
    WidgetDialogs dialogs;
    AppLifecycle lifecycle(*platform, clock, secrets, dialogs);
    if (!lifecycle.applicationDidFinishLaunching())
        return 1;
    QObject::connect(instance.get(), &SingleInstance::reopenRequested, &lifecycle, &AppLifecycle::applicationShouldHandleReopen);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &lifecycle, &AppLifecycle::applicationWillTerminate);
    return QApplication::exec();
}

} // namespace ostrel::OstrelApp

int main(int argc, char** argv)
{
    return ostrel::OstrelApp::main(argc, argv);
}
