#include "OstrelCore/Monitor/MemorySampler.h"

#include "OstrelCore/Monitor/LargestFirst.h"

#include <QByteArray>
#include <QHash>
#include <QList>

namespace ostrel::MemorySampler {

namespace {

// systemd writes a desktop-entry id into a unit name with every "-" (and any byte not allowed in
// a unit name) as "\xNN".
QString unescapeUnitPart(QByteArrayView part)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < part.size(); ++i) {
        bool ok = false;
        if (part[i] == '\\' && i + 3 < part.size() && part[i + 1] == 'x') {
            const int value = part.sliced(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                bytes.append(static_cast<char>(value));
                i += 3;
            }
        }
        if (!ok)
            bytes.append(part[i]);
    }
    return QString::fromUtf8(bytes);
}

// The id in a unit named "app[-<launcher>]-<id>-<random>.scope" or
// "app[-<launcher>]-<id>[@<instance>].service"; its own dashes are escaped, so the parts split
// cleanly on "-".
QString idOfUnit(QByteArrayView unit)
{
    QByteArrayView name;
    bool scope = false;
    if (unit.endsWith(".scope")) {
        name = unit.chopped(6);
        scope = true;
    } else if (unit.endsWith(".service")) {
        name = unit.chopped(8);
        if (const qsizetype at = name.indexOf('@'); at >= 0)
            name = name.first(at);
    } else {
        return {};
    }
    QList<QByteArray> parts = QByteArray(name.data(), name.size()).split('-');
    if (parts.value(0) != "app")
        return {};
    parts.removeFirst();
    if (scope && !parts.isEmpty())
        parts.removeLast();
    if (parts.size() < 1 || parts.size() > 2 || parts.last().isEmpty())
        return {};
    return unescapeUnitPart(parts.last());
}

} // namespace

QString systemAndBackground()
{
    return QStringLiteral("System & background");
}

QString appScope(QByteArrayView cgroupFile)
{
    // Each line is "<hierarchy>:<controllers>:<path>"; the innermost application unit names the app.
    for (const QByteArray& line : QByteArray(cgroupFile.data(), cgroupFile.size()).split('\n')) {
        const qsizetype pathStart = line.indexOf(':', line.indexOf(':') + 1);
        if (pathStart < 0)
            continue;
        const QList<QByteArray> units = line.sliced(pathStart + 1).split('/');
        for (auto unit = units.crbegin(); unit != units.crend(); ++unit) {
            if (QString id = idOfUnit(*unit); !id.isEmpty())
                return id;
        }
    }
    return {};
}

std::vector<std::optional<AppIdentity>> owners(const std::vector<ProcessInfo>& processes, const ApplicationIndex& index)
{
    QHash<qint32, qint32> parentOf;
    for (const ProcessInfo& process : processes)
        parentOf.insert(process.pid, process.parentPid);

    const auto windowOwnerAbove = [&](qint32 pid) -> std::optional<AppIdentity> {
        // The step bound ends the climb even if a table read in passing holds a cycle.
        for (qsizetype steps = 0; pid > 0 && steps <= parentOf.size(); ++steps) {
            if (const auto owner = index.windowOwners.constFind(pid); owner != index.windowOwners.constEnd())
                return *owner;
            const auto parent = parentOf.constFind(pid);
            if (parent == parentOf.constEnd())
                break;
            pid = *parent;
        }
        return std::nullopt;
    };

    std::vector<std::optional<AppIdentity>> result;
    result.reserve(processes.size());
    for (const ProcessInfo& process : processes) {
        if (const auto installed = index.byDesktopId.constFind(process.appScope);
            !process.appScope.isEmpty() && installed != index.byDesktopId.constEnd())
            result.emplace_back(*installed);
        else
            result.push_back(windowOwnerAbove(process.pid));
    }
    return result;
}

std::vector<AppMemory> group(const std::vector<ProcessInfo>& processes, const ApplicationIndex& index)
{
    const auto applications = owners(processes, index);
    std::vector<AppMemory> rows;
    QHash<QString, std::size_t> rowOfBundle;
    AppMemory background {std::nullopt, systemAndBackground(), 0, 0};

    for (std::size_t i = 0; i < processes.size(); ++i) {
        if (!processes[i].bytes)
            continue;
        AppMemory* row = &background;
        if (const auto& application = applications[i]) {
            auto slot = rowOfBundle.constFind(application->bundlePath);
            if (slot == rowOfBundle.constEnd()) {
                slot = rowOfBundle.insert(application->bundlePath, rows.size());
                rows.push_back({application->bundlePath, application->name, 0, 0});
            }
            row = &rows[*slot];
        }
        row->bytes += *processes[i].bytes;
        row->processCount += 1;
    }
    if (background.processCount > 0)
        rows.push_back(background);
    sortLargestFirst(rows);
    return rows;
}

} // namespace ostrel::MemorySampler
