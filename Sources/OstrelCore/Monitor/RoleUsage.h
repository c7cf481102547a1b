#pragma once

#include "OstrelCore/Monitor/ProcessRole.h"

#include <QString>

namespace ostrel {

// The memory of one role's processes: their sum, how many there are and the biggest one.
struct RoleUsage {
    ProcessRole role = ProcessRole::main;
    quint64 bytes = 0;
    qint64 count = 0;
    quint64 largest = 0;

    QString id() const { return toString(role); }

    bool operator==(const RoleUsage&) const = default;
};

} // namespace ostrel
