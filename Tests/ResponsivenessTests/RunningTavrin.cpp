#include "ResponsivenessTests/RunningTavrin.h"

#include "Ostrel/App/AppModel.h"
#include "Platform/Linux/HeapPolicy.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "ViewKit/PageFaults.h"

#include <QApplication>

#include <stdexcept>

RunningTavrin::RunningTavrin()
{
    // The heap as the application's main sets it for the whole process.
    platform::HeapPolicy::returnLargeBlocksWhenFreed();
    platform::HeapPolicy::keepRoomAtTheTop(int(viewkit::heapRoomAhead));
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
