#pragma once

#include "Platform/BootTime.h"

namespace platform {

// The kernel's boot instant as /proc/stat's "btime" gives it (whole seconds since the epoch), found
// as the kernel finds it, from the wall clock less the time since boot: no file is read.
class ClockBootTime final : public BootTime {
public:
    std::optional<QDateTime> bootInstant() const override;
};

} // namespace platform
