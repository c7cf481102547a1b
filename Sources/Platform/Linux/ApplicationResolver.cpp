#include "Platform/Linux/ApplicationResolver.h"

#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Linux/KnownApplications.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

std::optional<QString> launchedDesktopId(const QString& proc, pid_t pid)
{
    QFile environ(QStringLiteral("%1/%2/environ").arg(proc).arg(pid));
    if (!environ.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString desktopFile;
    QString launcherPid;
    for (const QByteArray& variable : environ.readAll().split('\0')) {
        if (variable.startsWith("GIO_LAUNCHED_DESKTOP_FILE="))
            desktopFile = QString::fromLocal8Bit(variable.mid(variable.indexOf('=') + 1));
        else if (variable.startsWith("GIO_LAUNCHED_DESKTOP_FILE_PID="))
            launcherPid = QString::fromLatin1(variable.mid(variable.indexOf('=') + 1));
    }
    // Children inherit the variables; only the launched process itself carries its own pid.
    if (desktopFile.isEmpty() || launcherPid != QString::number(pid))
        return std::nullopt;
    return QFileInfo(desktopFile).completeBaseName();
}

std::optional<QString> executable(const QString& proc, pid_t pid)
{
    const QString target = QFileInfo(QStringLiteral("%1/%2/exe").arg(proc).arg(pid)).symLinkTarget();
    if (target.isEmpty())
        return std::nullopt;
    return target;
}

} // namespace

ApplicationResolver::ApplicationResolver(const DesktopEntries& entries)
    : m_entries(entries)
{
}

ProcessFacts ApplicationResolver::processFacts(pid_t pid, const QString& procFolder)
{
    if (pid <= 0)
        return {};
    return {launchedDesktopId(procFolder, pid), executable(procFolder, pid)};
}

RunningApplication ApplicationResolver::resolve(const WindowFacts& facts, const ProcessFacts& process) const
{
    std::optional<DesktopEntry> entry;
    if (facts.gtkApplicationId)
        entry = m_entries.byId(*facts.gtkApplicationId);
    if (!entry && process.launchedDesktopId)
        entry = m_entries.byId(*process.launchedDesktopId);
    if (!entry && facts.windowClass) {
        entry = m_entries.byWindowClass(facts.windowClass->second);
        if (!entry)
            entry = m_entries.byWindowClass(facts.windowClass->first);
    }

    RunningApplication application;
    application.processIdentifier = facts.processIdentifier;
    application.isRegular = facts.regular;
    if (entry) {
        application.bundleIdentifier = KnownApplications::identifier(entry->id);
        application.localizedName = entry->name;
        application.bundlePath = entry->path;
        return application;
    }
    QString id;
    if (facts.gtkApplicationId)
        id = *facts.gtkApplicationId;
    else if (facts.windowClass && !facts.windowClass->second.isEmpty())
        id = facts.windowClass->second.toLower();
    if (!id.isEmpty())
        application.bundleIdentifier = KnownApplications::identifier(id);
    if (facts.windowClass && !facts.windowClass->second.isEmpty())
        application.localizedName = facts.windowClass->second;
    application.bundlePath = process.executable;
    return application;
}

} // namespace platform
