#pragma once

#include "Platform/FrontWindowCloser.h"

namespace platform {

// Counts the close requests; `windowActive` says whether there is a window to close.
class FakeFrontWindowCloser final : public FrontWindowCloser {
public:
    bool closeFrontWindow() override
    {
        if (!windowActive)
            return false;
        ++closed;
        return true;
    }

    bool windowActive = true;
    int closed = 0;
};

} // namespace platform
