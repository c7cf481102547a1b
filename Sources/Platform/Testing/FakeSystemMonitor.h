#pragma once

#include "Platform/SystemMonitor.h"

#include <QHash>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace platform {

// Scripted samples and reports. Calls come from worker threads, so every field is read and set
// under the lock: set them through `script`. A held scan waits until released or cancelled, a held
// sample until released.
class FakeSystemMonitor final : public SystemMonitor {
public:
    struct Script {
        std::vector<ostrel::AppMemory> apps;
        ostrel::SystemMemory system;
        QHash<QString, std::vector<ostrel::ProcessSample>> breakdowns;
        QHash<QString, std::vector<pid_t>> processes;
        ostrel::StorageReport report;
        // While true, a scan waits for release() or its cancel test.
        bool holdScans = false;
        // An application sample that begins while this is true waits for release(); it answers `apps`
        // as they were when it began.
        bool holdSamples = false;
        int appSamples = 0;
        int appSamplesAnswered = 0;
        // The detail the last application sample asked for.
        std::optional<Detail> lastDetail;
        int breakdownSamples = 0;
        int scans = 0;
        // The gentle flag of the last scan.
        bool lastScanGentle = false;
    };

    ostrel::ApplicationIndex applicationIndex() const override { return {}; }
    std::vector<ostrel::AppMemory> sampleApps(const ostrel::ApplicationIndex& index, Detail detail) const override;
    ostrel::SystemMemory system() const override;
    std::vector<ostrel::ProcessSample> sampleBreakdown(
        const QString& bundlePath, const ostrel::ApplicationIndex& index) const override;
    std::vector<pid_t> processesOf(const QString& bundlePath, const ostrel::ApplicationIndex& index) const override;
    ostrel::StorageReport scanStorage(
        const QString& home, const QDateTime& now, bool gentle, const CancelTest& isCancelled) const override;

    // Reads or changes the script under the lock.
    template <typename Change>
    auto script(Change change) const
    {
        std::lock_guard guard(m_lock);
        return change(m_script);
    }
    // Lets the held scans and samples finish.
    void release();

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_released;
    mutable Script m_script;
    int m_releases = 0;
};

} // namespace platform
