#pragma once

#include "Platform/LoginItem.h"
#include "Platform/Testing/FakeLoginRegistration.h"

namespace platform {

// The login item over a registration in memory, which the test scripts.
class FakeLoginItem final : public LoginItem {
public:
    explicit FakeLoginItem(
        const std::shared_ptr<FakeLoginRegistration>& made = std::make_shared<FakeLoginRegistration>())
        : LoginItem(made)
        , registration(*made)
    {
    }

    FakeLoginRegistration& registration;
};

} // namespace platform
