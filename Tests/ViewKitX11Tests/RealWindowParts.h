#pragma once

#include "Platform/Linux/QtScreens.h"
#include "Platform/Linux/X11PanelWindows.h"
#include "Platform/Linux/X11WindowBackdrop.h"
#include "Platform/Linux/XInputGlobalPointer.h"
#include "Platform/Testing/FakePlatform.h"

// The platform fakes with the real screens, panel windows and pointer of the X server.
inline platform::PlatformServices::Parts realWindowParts()
{
    platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
    parts.screens = std::make_unique<platform::QtScreens>();
    parts.windowBackdrop = std::make_unique<platform::X11WindowBackdrop>();
    parts.panelWindows = std::make_unique<platform::X11PanelWindows>(*parts.windowBackdrop);
    parts.globalPointer = std::make_unique<platform::XInputGlobalPointer>();
    return parts;
}
