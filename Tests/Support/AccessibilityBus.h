#pragma once

#include "Support/ChildProcess.h"

#include <QString>

#include <memory>

#include <sys/types.h>

namespace testsupport {

class SessionBus;

// The desktop's accessibility bus on a private session bus: at-spi2-core's launcher, which
// starts the bus and its registry. Its settings stay in memory, never in the user's.
class AccessibilityBus {
public:
    explicit AccessibilityBus(const SessionBus& session);

    // The process of the registry that applications register with, started now if it was not yet;
    // a test may stop it to make the registry hang.
    pid_t registryPid() const;

private:
    QString m_sessionAddress;
    std::unique_ptr<ChildProcess> m_launcher;
};

} // namespace testsupport
