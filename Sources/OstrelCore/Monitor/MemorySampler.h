#pragma once

#include "OstrelCore/Monitor/AppIdentity.h"
#include "OstrelCore/Monitor/AppMemory.h"
#include "OstrelCore/Monitor/ApplicationIndex.h"
#include "OstrelCore/Monitor/ProcessInfo.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The rules that turn the machine's processes into memory per application. Reading the processes
// is the process table's work; everything here is pure and may run on any thread.
namespace ostrel::MemorySampler {

// The name of the row of every process that belongs to no known application.
QString systemAndBackground();

// The desktop-entry id of the application unit named in a process's control-group file
// (/proc/<pid>/cgroup), such as ".../app-gnome-firefox\x2desr-1234.scope" or
// ".../app-org.gnome.Terminal@1.service"; empty when the process runs in no application unit.
QString appScope(QByteArrayView cgroupFile);

// The known application of every process, in the order given: the installed application named by
// the process's application unit; else the application whose window the nearest process among
// itself and its ancestors owns; else nothing.
std::vector<std::optional<AppIdentity>> owners(
    const std::vector<ProcessInfo>& processes, const ApplicationIndex& index);

// One row per known application with the sum of its readable processes, and one
// "System & background" row for the rest when there is any; largest first.
std::vector<AppMemory> group(const std::vector<ProcessInfo>& processes, const ApplicationIndex& index);

} // namespace ostrel::MemorySampler
