#include "Ostrel/App/AppModel.h"

#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Web/HTTPClient.h"

#include <algorithm>

namespace ostrel {

namespace {

// Today's facts for offline answers, as of now.
AssistantContext contextOf(const AppModel& model)
{
    const DayStats& stats = model.dayStats.untracked();
    const QList<AppUsageRecord>& records = model.usage.untracked();
    // The first of equally used applications wins.
    const auto top = std::max_element(records.begin(), records.end(),
        [](const AppUsageRecord& a, const AppUsageRecord& b) { return a.foregroundSeconds < b.foregroundSeconds; });
    return {model.clock().now(), stats.totalActiveSeconds, stats.breaks, stats.longestStretchSeconds,
        top == records.end() ? std::nullopt : std::optional(top->name), model.settings.untracked().firstName()};
}

} // namespace

std::unique_ptr<AssistantBrain> AppModel::makeBrain()
{
    return std::make_unique<AssistantBrain>(AssistantBrain::Environment {
        .store = m_settingsStore,
        .settings = [this] { return settings.untracked(); },
        .updateSettings = [this](const std::function<void(AppSettings&)>& change) { updateSettings(change); },
        .context = [this] { return contextOf(*this); },
        .calendar = [this] { return m_clock.calendar(); },
        .http = *m_http,
    });
}

} // namespace ostrel
