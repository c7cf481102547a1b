#pragma once

#include "Support/ChildProcess.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Starts a peer that owns `names` on the bus at `address` (the session bus when none) and takes
// every call without ever answering, once it owns them all.
std::unique_ptr<ChildProcess> startHungPeer(const std::vector<std::string>& names, const QString& address = {});

} // namespace testsupport
