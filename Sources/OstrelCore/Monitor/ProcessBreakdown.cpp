#include "OstrelCore/Monitor/ProcessBreakdown.h"

#include "OstrelCore/Monitor/LargestFirst.h"
#include "OstrelCore/Monitor/MemorySampler.h"

#include <algorithm>

namespace ostrel::ProcessBreakdown {

std::vector<ProcessSample> sample(const std::vector<ProcessInfo>& processes, const ApplicationIndex& index,
    const QString& bundlePath, const ArgumentReader& argumentsOf)
{
    const auto applications = MemorySampler::owners(processes, index);
    std::vector<ProcessSample> samples;
    for (std::size_t i = 0; i < processes.size(); ++i) {
        const ProcessInfo& process = processes[i];
        if (!applications[i] || applications[i]->bundlePath != bundlePath || !process.bytes)
            continue;
        samples.push_back({process.pid, *process.bytes, classify(argumentsOf(process.pid))});
    }
    return samples;
}

std::vector<RoleUsage> summarize(const std::vector<ProcessSample>& samples)
{
    std::vector<RoleUsage> usages;
    for (const ProcessSample& sample : samples) {
        auto usage = std::find_if(
            usages.begin(), usages.end(), [&](const RoleUsage& candidate) { return candidate.role == sample.role; });
        if (usage == usages.end())
            usage = usages.insert(usages.end(), RoleUsage {sample.role, 0, 0, 0});
        usage->bytes += sample.bytes;
        usage->count += 1;
        usage->largest = std::max(usage->largest, sample.bytes);
    }
    sortLargestFirst(usages);
    return usages;
}

} // namespace ostrel::ProcessBreakdown
