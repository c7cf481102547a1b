#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// Counts the frontmost application's time in whole seconds between flushes, at most 120 s per
// flush, carrying the fraction below a second over to the next count.
class ForegroundClock {
public:
    struct App {
        QString bundleId;
        QString name;
        std::optional<QString> bundlePath;

        bool operator==(const App&) const = default;
    };

    struct Credit {
        App app;
        qint64 seconds = 0;

        bool operator==(const Credit&) const = default;
    };

    static constexpr double maximumSecondsPerFlush = 120;

    // Hands out the whole seconds counted since the last count. `present` says whether the user
    // counted as present since then; when not, that time is dropped.
    std::optional<Credit> flush(double uptime, bool present);
    // Flushes the application timed so far and starts timing `app` (none stops the timing).
    std::optional<Credit> activate(std::optional<App> app, double uptime, bool present);

    const std::optional<App>& app() const { return m_app; }

private:
    std::optional<App> m_app;
    std::optional<double> m_since;
    double m_pending = 0;
};

size_t qHash(const ForegroundClock::App& app, size_t seed = 0);

} // namespace ostrel
