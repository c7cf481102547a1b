#pragma once

#include "Platform/LoginItem.h"

#include <QString>

namespace platform {

// A login item in memory; `failure`, when set, makes both changes throw it.
class FakeLoginItem final : public LoginItem {
public:
    bool isEnabled() const override { return enabled; }
    void registerItem() override;
    void unregisterItem() override;

    bool enabled = false;
    int registrations = 0;
    int unregistrations = 0;
    QString failure;
};

} // namespace platform
