#include "ResponsivenessTests/RunningTavrin.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/ProcessSetup.h"
#include "Platform/Linux/LinuxPlatform.h"

#include <QApplication>

#include <stdexcept>

namespace {

// The process as the application's main sets it up, before the test main makes its QApplication
// and before any thread starts: Tavrin is measured as it runs.
[[maybe_unused]] const bool preparedAsTavrin = (ostrel::prepareTavrinProcess(), true);

} // namespace

RunningTavrin::RunningTavrin()
{
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setQuitOnLastWindowClosed(false);
    m_platform = platform::makeLinuxPlatform();
    m_lifecycle = std::make_unique<ostrel::AppLifecycle>(*m_platform, m_clock, m_secrets, m_dialogs);
    if (!m_lifecycle->applicationDidFinishLaunching())
        throw std::runtime_error("Tavrin did not start");
}

RunningTavrin::~RunningTavrin()
{
    m_lifecycle->applicationWillTerminate();
}

ostrel::AppModel& RunningTavrin::model() const
{
    return *m_lifecycle->model();
}
