#pragma once

#include "Platform/IdleTime.h"

namespace platform {

// Reports whatever the test sets, including readings a real source might give (negative, NaN).
class FakeIdleTime final : public IdleTime {
public:
    double secondsSinceLastInput() const override { return seconds; }

    double seconds = 0;
};

} // namespace platform
