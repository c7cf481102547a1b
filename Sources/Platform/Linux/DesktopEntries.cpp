#include "Platform/Linux/DesktopEntries.h"

#include "Platform/Linux/DesktopFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace platform {

namespace {

QList<QDateTime> stampsOf(const QStringList& folders)
{
    QList<QDateTime> stamps;
    for (const QString& folder : folders)
        stamps << QFileInfo(folder).lastModified();
    return stamps;
}

QList<DesktopEntry> scan(const QStringList& folders)
{
    QList<DesktopEntry> entries;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QDir root(folder);
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList paths;
        while (files.hasNext())
            paths << files.next();
        paths.sort();
        for (const QString& path : paths) {
            QString id = root.relativeFilePath(path);
            id.chop(int(sizeof(".desktop") - 1));
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const std::optional<DesktopFile> file = DesktopFile::read(path);
            if (!file || file->value(QStringLiteral("Type")) != QLatin1String("Application"))
                continue;
            entries.append(DesktopEntry {id, path, file->localized(QStringLiteral("Name")).value_or(id),
                file->value(QStringLiteral("Icon")).value_or(QString()),
                file->value(QStringLiteral("StartupWMClass")).value_or(QString()),
                file->boolean(QStringLiteral("NoDisplay")) || file->boolean(QStringLiteral("Hidden"))});
        }
    }
    return entries;
}

template <typename Matches>
std::optional<DesktopEntry> first(const QList<DesktopEntry>& entries, Matches matches)
{
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    if (found == entries.end())
        return std::nullopt;
    return *found;
}

} // namespace

DesktopEntries::DesktopEntries(QStringList applicationFolders)
    : m_folders(std::move(applicationFolders))
{
}

QStringList DesktopEntries::standardFolders()
{
    return QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("applications"), QStandardPaths::LocateDirectory);
}

void DesktopEntries::refreshIfChanged() const
{
    QList<QDateTime> stamps = stampsOf(m_folders);
    if (m_scanned && stamps == m_stamps)
        return;
    m_entries = scan(m_folders);
    m_stamps = std::move(stamps);
    m_scanned = true;
}

QList<DesktopEntry> DesktopEntries::all() const
{
    refreshIfChanged();
    return m_entries;
}

std::optional<DesktopEntry> DesktopEntries::byId(const QString& id) const
{
    refreshIfChanged();
    return first(m_entries, [&](const DesktopEntry& e) { return e.id == id; });
}

std::optional<DesktopEntry> DesktopEntries::byPath(const QString& path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    refreshIfChanged();
    return first(m_entries, [&](const DesktopEntry& e) { return QFileInfo(e.path).absoluteFilePath() == wanted; });
}

std::optional<DesktopEntry> DesktopEntries::byWindowClass(const QString& windowClass) const
{
    if (windowClass.isEmpty())
        return std::nullopt;
    refreshIfChanged();
    if (auto found = first(m_entries,
            [&](const DesktopEntry& e) { return e.startupWMClass.compare(windowClass, Qt::CaseInsensitive) == 0; }))
        return found;
    return first(m_entries, [&](const DesktopEntry& e) { return e.id.compare(windowClass, Qt::CaseInsensitive) == 0; });
}

std::optional<DesktopEntry> DesktopEntries::lookup(const QString& name) const
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    if (auto found = byId(wanted))
        return found;
    if (auto found = byWindowClass(wanted))
        return found;
    return first(m_entries, [&](const DesktopEntry& e) { return e.name.compare(wanted, Qt::CaseInsensitive) == 0; });
}

} // namespace platform
