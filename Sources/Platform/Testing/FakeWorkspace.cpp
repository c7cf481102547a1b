#include "Platform/Testing/FakeWorkspace.h"

#include <algorithm>

namespace platform {

bool FakeWorkspace::open(const QUrl& url)
{
    if (!url.isValid() || !opensAddresses)
        return false;
    opened << url;
    return true;
}

QIcon FakeWorkspace::icon(const QString& path) const
{
    return icons.value(path);
}

bool FakeWorkspace::terminate(const RunningApplication& application)
{
    const pid_t pid = application.processIdentifier;
    const bool running = std::any_of(
        m_running.begin(), m_running.end(), [pid](const RunningApplication& a) { return a.processIdentifier == pid; });
    if (pid == getpid() || !running)
        return false;
    terminateRequests << pid;
    if (quitsWhenAsked.contains(pid))
        processEnded(pid);
    return true;
}

bool FakeWorkspace::bringToFront(const RunningApplication& application)
{
    if (!m_running.contains(application))
        return false;
    activate(application);
    return true;
}

bool FakeWorkspace::isFullscreen(const RunningApplication& application) const
{
    return fullscreen.contains(application.processIdentifier);
}

void FakeWorkspace::launch(const RunningApplication& application)
{
    m_running << application;
    emit applicationLaunched(application);
}

void FakeWorkspace::activate(const RunningApplication& application)
{
    if (m_frontmost == application)
        return;
    m_frontmost = application;
    emit applicationActivated(application);
}

void FakeWorkspace::processEnded(pid_t processIdentifier)
{
    m_running.removeIf(
        [processIdentifier](const RunningApplication& a) { return a.processIdentifier == processIdentifier; });
    if (m_frontmost && m_frontmost->processIdentifier == processIdentifier)
        deactivate();
}

void FakeWorkspace::deactivate()
{
    if (!m_frontmost)
        return;
    m_frontmost.reset();
    emit activeApplicationCleared();
}

} // namespace platform
