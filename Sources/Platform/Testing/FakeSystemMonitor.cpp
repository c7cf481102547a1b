#include "Platform/Testing/FakeSystemMonitor.h"

#include <chrono>

namespace platform {

std::vector<ostrel::AppMemory> FakeSystemMonitor::sampleApps(const ostrel::ApplicationIndex&, Detail detail) const
{
    std::unique_lock lock(m_lock);
    ++m_script.appSamples;
    m_script.lastDetail = detail;
    std::vector<ostrel::AppMemory> apps = m_script.apps;
    const bool held = m_script.holdSamples;
    const int releases = m_releases;
    m_released.wait(lock, [&] { return !held || m_releases != releases; });
    ++m_script.appSamplesAnswered;
    return apps;
}

ostrel::SystemMemory FakeSystemMonitor::system() const
{
    std::lock_guard guard(m_lock);
    return m_script.system;
}

std::vector<ostrel::ProcessSample> FakeSystemMonitor::sampleBreakdown(
    const QString& bundlePath, const ostrel::ApplicationIndex&) const
{
    std::lock_guard guard(m_lock);
    ++m_script.breakdownSamples;
    return m_script.breakdowns.value(bundlePath);
}

std::vector<pid_t> FakeSystemMonitor::processesOf(const QString& bundlePath, const ostrel::ApplicationIndex&) const
{
    std::lock_guard guard(m_lock);
    return m_script.processes.value(bundlePath);
}

ostrel::StorageReport FakeSystemMonitor::scanStorage(
    const QString&, const QDateTime&, bool gentle, const CancelTest& isCancelled) const
{
    std::unique_lock lock(m_lock);
    ++m_script.scans;
    m_script.lastScanGentle = gentle;
    // The cancel test takes the model's flag lock, never this one, so polling it here is safe.
    while (m_script.holdScans && !isCancelled())
        m_released.wait_for(lock, std::chrono::milliseconds(5));
    return m_script.report;
}

void FakeSystemMonitor::release()
{
    {
        std::lock_guard guard(m_lock);
        m_script.holdScans = false;
        m_script.holdSamples = false;
        ++m_releases;
    }
    m_released.notify_all();
}

} // namespace platform
