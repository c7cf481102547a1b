#pragma once

#include "Platform/Screens.h"

namespace platform {

// The screens as Qt knows them. No Linux display has a camera housing cut into it, so there is
// never a notch screen and the panel takes its top-centre placement.
class QtScreens final : public Screens {
public:
    QList<Screen> screens() const override;
    std::optional<Screen> primary() const override;
    std::optional<Screen> notchScreen() const override { return std::nullopt; }
};

} // namespace platform
