#pragma once

#include "Support/ChildProcess.h"

#include <memory>

namespace testsupport {

class SessionBus;

// The desktop's accessibility bus on a private session bus: at-spi2-core's launcher, which
// starts the bus and its registry. Its settings stay in memory, never in the user's.
class AccessibilityBus {
public:
    explicit AccessibilityBus(const SessionBus& session);

private:
    std::unique_ptr<ChildProcess> m_launcher;
};

} // namespace testsupport
