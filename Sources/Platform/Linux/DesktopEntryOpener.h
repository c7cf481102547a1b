#pragma once

#include "Platform/Linux/DesktopEntries.h"
#include "Platform/OpenWithApplication.h"

namespace platform {

// Starts an installed desktop entry's Exec command with the address in its %u/%f slot, as an
// argument list: the address never passes through a shell.
class DesktopEntryOpener final : public OpenWithApplication {
public:
    explicit DesktopEntryOpener(const DesktopEntries& entries);
    bool open(const QUrl& url, const QString& application) override;

private:
    const DesktopEntries& m_entries;
};

} // namespace platform
