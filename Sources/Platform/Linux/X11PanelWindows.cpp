#include "Platform/Linux/X11PanelWindows.h"

#include "Platform/Linux/X11PanelWindow.h"

namespace platform {

X11PanelWindows::X11PanelWindows(WindowBackdrop& backdrop)
    : m_backdrop(backdrop)
{
}

std::unique_ptr<PanelWindow> X11PanelWindows::create()
{
    return std::make_unique<X11PanelWindow>(m_backdrop);
}

} // namespace platform
