#pragma once

#include "OstrelCore/Monitor/ProcessRole.h"

#include <QtGlobal>

namespace ostrel {

// One process of the application whose memory is broken down.
struct ProcessSample {
    qint32 pid = 0;
    quint64 bytes = 0;
    ProcessRole role = ProcessRole::main;

    bool operator==(const ProcessSample&) const = default;
};

} // namespace ostrel
