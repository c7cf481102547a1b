#include "Ostrel/Features/Notch/NotchScreen.h"

#include "Platform/Screens.h"

namespace ostrel {

std::optional<platform::Screen> notchScreen(const platform::Screens& screens)
{
    if (auto notch = screens.notchScreen())
        return notch;
    if (auto primary = screens.primary())
        return primary;
    const QList<platform::Screen> all = screens.screens();
    return all.isEmpty() ? std::nullopt : std::optional(all.first());
}

} // namespace ostrel
