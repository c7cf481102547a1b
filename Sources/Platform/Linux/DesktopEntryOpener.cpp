#include "Platform/Linux/DesktopEntryOpener.h"

#include "Platform/Linux/DesktopFile.h"

#include <QProcess>

namespace platform {

DesktopEntryOpener::DesktopEntryOpener(const DesktopEntries& entries)
    : m_entries(entries)
{
}

bool DesktopEntryOpener::open(const QUrl& url, const QString& application)
{
    if (!url.isValid())
        return false;
    // Only an installed entry's command is run, never one of a file from elsewhere.
    const std::optional<DesktopEntry> entry = m_entries.byPath(application);
    const std::optional<DesktopFile> file = entry ? DesktopFile::read(entry->path) : std::nullopt;
    if (!file)
        return false;
    const QString target = url.isLocalFile() ? url.toLocalFile() : QString::fromUtf8(url.toEncoded());
    const std::optional<QStringList> command =
        DesktopFile::openArguments(file->value(QStringLiteral("Exec")).value_or(QString()), target);
    return command && !command->isEmpty() && QProcess::startDetached(command->first(), command->mid(1));
}

} // namespace platform
