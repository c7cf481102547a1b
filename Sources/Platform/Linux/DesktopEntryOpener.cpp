#include "Platform/Linux/DesktopEntryOpener.h"

#include "Platform/Linux/DesktopFile.h"

namespace platform {

DesktopEntryOpener::DesktopEntryOpener(const DesktopEntries& entries)
    : m_entries(entries)
{
}

bool DesktopEntryOpener::open(const QUrl& url, const QString& application)
{
    if (!url.isValid())
        return false;
    if (!m_entries.isLoaded()) {
        m_entries.whenLoaded(&m_lifetime, [this, url, application] { start(url, application); });
        return true;
    }
    return start(url, application);
}

bool DesktopEntryOpener::start(const QUrl& url, const QString& application) const
{
    // Only an installed entry's command is run, never one of a file from elsewhere.
    const std::optional<DesktopEntry> entry = m_entries.byPath(application);
    if (!entry)
        return false;
    return DesktopFile::start(entry->path, url.isLocalFile() ? url.toLocalFile() : QString::fromUtf8(url.toEncoded()));
}

} // namespace platform
