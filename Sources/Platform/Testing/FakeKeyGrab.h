#pragma once

#include "Platform/KeyGrab.h"

#include <functional>

namespace platform {

// A grab of a fake key service: runs `onRelease` when destroyed.
class FakeKeyGrab final : public KeyGrab {
public:
    explicit FakeKeyGrab(std::function<void()> onRelease)
        : m_onRelease(std::move(onRelease))
    {
    }
    ~FakeKeyGrab() override { m_onRelease(); }

private:
    std::function<void()> m_onRelease;
};

} // namespace platform
