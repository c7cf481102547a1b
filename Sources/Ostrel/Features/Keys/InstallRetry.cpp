#include "Ostrel/Features/Keys/InstallRetry.h"

namespace ostrel {

InstallRetry::InstallRetry(std::function<bool()> install, Qt::TimerType type, QObject* parent)
    : QObject(parent)
    , m_install(std::move(install))
{
    m_timer.setInterval(3000);
    m_timer.setTimerType(type);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_install())
            m_timer.stop();
    });
}

bool InstallRetry::start()
{
    if (m_install()) {
        m_timer.stop();
        return true;
    }
    m_timer.start();
    return false;
}

} // namespace ostrel
