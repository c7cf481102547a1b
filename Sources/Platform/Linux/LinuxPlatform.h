#pragma once

#include "Platform/PlatformServices.h"

#include <memory>

namespace platform {

// The real desktop services of a Linux X11 session: the user's buses, display and folders.
std::unique_ptr<PlatformServices> makeLinuxPlatform();

} // namespace platform
