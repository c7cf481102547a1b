#pragma once

#include "Support/ChildProcess.h"

#include <QStringList>

#include <memory>

namespace testsupport {

// A desktop service that hangs: it owns its names on the session bus and takes every call made to
// them, but never answers one, so each caller waits until its own time-out. Going away, it leaves
// the bus, and every call still waiting gets the bus's error at once.
class SilentService {
public:
    explicit SilentService(const QStringList& names);

private:
    std::unique_ptr<ChildProcess> m_peer;
};

} // namespace testsupport
