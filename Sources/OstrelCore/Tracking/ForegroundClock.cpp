#include "OstrelCore/Tracking/ForegroundClock.h"

#include "OstrelCore/Support/HashOptional.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

std::optional<ForegroundClock::Credit> ForegroundClock::flush(double uptime, bool present)
{
    if (!m_app || !m_since) {
        m_since = uptime;
        return std::nullopt;
    }
    if (present)
        m_pending += std::clamp(uptime - *m_since, 0.0, maximumSecondsPerFlush);
    m_since = uptime;
    const double whole = std::trunc(m_pending);
    if (whole < 1)
        return std::nullopt;
    m_pending -= whole;
    return Credit {*m_app, qint64(whole)};
}

std::optional<ForegroundClock::Credit> ForegroundClock::activate(std::optional<App> app, double uptime, bool present)
{
    std::optional<Credit> result = flush(uptime, present);
    m_app = std::move(app);
    m_since = uptime;
    return result;
}

size_t qHash(const ForegroundClock::App& app, size_t seed)
{
    return qHashMulti(seed, app.bundleId, app.name, hashOptional(app.bundlePath));
}

} // namespace ostrel
