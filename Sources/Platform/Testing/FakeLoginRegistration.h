#pragma once

#include "Platform/LoginRegistration.h"

#include <QString>

#include <atomic>

namespace platform {

// A registration in memory; `failure`, when set, makes both changes throw it. Read and changed on
// the login item's thread, scripted from the test's.
class FakeLoginRegistration final : public LoginRegistration {
public:
    bool isEnabled() const override { return enabled; }
    void registerItem() override;
    void unregisterItem() override;

    std::atomic<bool> enabled = false;
    std::atomic<int> registrations = 0;
    std::atomic<int> unregistrations = 0;
    // Set while no change is under way.
    QString failure;
};

} // namespace platform
