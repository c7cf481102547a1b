#pragma once

#include "Support/ChildProcess.h"

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace testsupport {

// A desktop with a tray on the test's private X server: Openbox managing windows and a tint2 panel
// holding the system tray, both from Debian. Ready once the tray owns its selection.
class TrayHost {
public:
    TrayHost();

    // Right-clicks the docked `item` until `menu` shows; answers whether it did. The panel lays its
    // tray out again after docking an icon, late on a loaded machine, so each click aims where the
    // icon is then.
    static bool openMenu(const QSystemTrayIcon& item, const QMenu& menu);

private:
    std::unique_ptr<ChildProcess> m_windowManager;
    std::unique_ptr<ChildProcess> m_panel;
};

} // namespace testsupport
