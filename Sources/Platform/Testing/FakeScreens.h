#pragma once

#include "Platform/Screens.h"

namespace platform {

// One 1440 × 900 primary screen until the test sets others; a notch screen only when set.
class FakeScreens final : public Screens {
public:
    QList<Screen> screens() const override { return list; }
    std::optional<Screen> primary() const override;
    std::optional<Screen> notchScreen() const override { return notch; }

    QList<Screen> list {Screen {QStringLiteral("Fake"), QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900), true}};
    std::optional<Screen> notch;
};

} // namespace platform
