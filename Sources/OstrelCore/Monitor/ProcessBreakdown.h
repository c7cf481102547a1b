#pragma once

#include "OstrelCore/Monitor/ApplicationIndex.h"
#include "OstrelCore/Monitor/ProcessInfo.h"
#include "OstrelCore/Monitor/ProcessSample.h"
#include "OstrelCore/Monitor/RoleUsage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// How one application's memory splits over the roles of its processes.
namespace ostrel::ProcessBreakdown {

using ArgumentReader = std::function<QStringList(qint32 pid)>;

// The readable processes of the application at `bundlePath` (by the same rule as the memory rows),
// in the order given, each classified from the arguments `argumentsOf` reads for it. Arguments are
// read only for the application's own processes.
std::vector<ProcessSample> sample(const std::vector<ProcessInfo>& processes, const ApplicationIndex& index,
    const QString& bundlePath, const ArgumentReader& argumentsOf);

// One entry per role present, with the sum, count and biggest process of the role; largest first.
std::vector<RoleUsage> summarize(const std::vector<ProcessSample>& samples);

} // namespace ostrel::ProcessBreakdown
