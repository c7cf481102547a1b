#pragma once

#include "Support/ChildProcess.h"

#include <memory>

namespace testsupport {

// A desktop with a tray on the test's private X server: Openbox managing windows and a tint2 panel
// holding the system tray, both from Debian. Ready once the tray owns its selection.
class TrayHost {
public:
    TrayHost();

private:
    std::unique_ptr<ChildProcess> m_windowManager;
    std::unique_ptr<ChildProcess> m_panel;
};

} // namespace testsupport
