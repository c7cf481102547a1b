// Tavrin's entry point: a tray-style application with no window of its own at start.
#include "Platform/Linux/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setDesktopFileName(QStringLiteral("tavrin"));
    // Closing the last window never quits: the application lives in the tray and the notch.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, &app, &QApplication::quit);

    return QApplication::exec();
}
