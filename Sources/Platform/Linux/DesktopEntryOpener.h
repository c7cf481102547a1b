#pragma once

#include "Platform/Linux/DesktopEntries.h"
#include "Platform/OpenWithApplication.h"

#include <QObject>

namespace platform {

// Starts an installed desktop entry's Exec command with the address in its %u/%f slot, as an
// argument list: the address never passes through a shell. An address given before the entries are
// read is opened once they are.
class DesktopEntryOpener final : public OpenWithApplication {
public:
    explicit DesktopEntryOpener(const DesktopEntries& entries);
    bool open(const QUrl& url, const QString& application) override;

private:
    bool start(const QUrl& url, const QString& application) const;

    const DesktopEntries& m_entries;
    // Addresses waiting for the entries go with the opener.
    QObject m_lifetime;
};

} // namespace platform
