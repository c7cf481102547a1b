#pragma once

#include "Platform/BootTime.h"

namespace platform {

class FakeBootTime final : public BootTime {
public:
    std::optional<QDateTime> bootInstant() const override { return instant; }

    std::optional<QDateTime> instant;
};

} // namespace platform
