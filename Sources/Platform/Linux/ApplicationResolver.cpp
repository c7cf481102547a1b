#include "Platform/Linux/ApplicationResolver.h"

#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Linux/KnownApplications.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

ApplicationResolver::ApplicationResolver(const DesktopEntries& entries, QString procFolder)
    : m_entries(entries)
    , m_proc(std::move(procFolder))
{
}

RunningApplication ApplicationResolver::resolve(const WindowFacts& facts) const
{
    std::optional<DesktopEntry> entry;
    if (facts.gtkApplicationId)
        entry = m_entries.byId(*facts.gtkApplicationId);
    if (!entry && facts.processIdentifier > 0) {
        if (const auto launched = launchedDesktopId(facts.processIdentifier))
            entry = m_entries.byId(*launched);
    }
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
    if (facts.processIdentifier > 0)
        application.bundlePath = executable(facts.processIdentifier);
    return application;
}

std::optional<QString> ApplicationResolver::launchedDesktopId(pid_t pid) const
{
    QFile environ(QStringLiteral("%1/%2/environ").arg(m_proc).arg(pid));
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

std::optional<QString> ApplicationResolver::executable(pid_t pid) const
{
    const QString target = QFileInfo(QStringLiteral("%1/%2/exe").arg(m_proc).arg(pid)).symLinkTarget();
    if (target.isEmpty())
        return std::nullopt;
    return target;
}

} // namespace platform
