#include "Platform/Testing/FakeScreens.h"

#include <algorithm>

namespace platform {

std::optional<Screen> FakeScreens::primary() const
{
    const auto found = std::find_if(list.begin(), list.end(), [](const Screen& s) { return s.primary; });
    if (found == list.end())
        return std::nullopt;
    return *found;
}

} // namespace platform
