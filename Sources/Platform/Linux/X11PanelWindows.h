#pragma once

#include "Platform/PanelWindow.h"

namespace platform {

class WindowBackdrop;

// Panels as override-redirect X windows: the window manager leaves them alone, so they are on
// every desktop, in no task list or pager, never moved out of a dock's strut, and stacked over
// the windows (docks included) that were mapped before them.
class X11PanelWindows final : public PanelWindows {
public:
    // `backdrop` says whether a compositor shows translucent pixels; it outlives the panels.
    explicit X11PanelWindows(WindowBackdrop& backdrop);
    std::unique_ptr<PanelWindow> create() override;

private:
    WindowBackdrop& m_backdrop;
};

} // namespace platform
