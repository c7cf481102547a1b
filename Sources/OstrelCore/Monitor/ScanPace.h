#pragma once

#include <chrono>
#include <functional>

namespace ostrel {

// The pace of a storage walk: every 2000th entry asks whether the scan was cancelled, and a
// gentle walk sleeps 45 ms after every 200 entries so that a background scan does not load the
// disk. The sleep is passed in so the pacing can be checked without waiting.
class ScanPace {
public:
    using Sleep = std::function<void(std::chrono::microseconds)>;

    static constexpr int cancelCheckInterval = 2000;
    static constexpr int gentleInterval = 200;
    static constexpr std::chrono::microseconds gentlePause {45000};

    ScanPace(bool gentle, std::function<bool()> isCancelled, Sleep sleep = defaultSleep);

    // Counts one entry of the walk; false when the walk must stop because the scan was cancelled.
    bool step();

    static void defaultSleep(std::chrono::microseconds duration);

private:
    bool m_gentle;
    std::function<bool()> m_isCancelled;
    Sleep m_sleep;
    long long m_entries = 0;
};

} // namespace ostrel
