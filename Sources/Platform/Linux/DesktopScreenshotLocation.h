#pragma once

#include "Platform/ScreenshotLocation.h"

namespace platform {

// The screenshot folder the desktop's own tool uses: the KDE screenshot tool's setting on KDE,
// the GNOME screenshot tool's setting when the user changed it, else the Pictures folder's
// "Screenshots".
class DesktopScreenshotLocation : public ScreenshotLocation {
public:
    QString folder() const override;

    // A configured location as the tools store it (a file URL, an absolute path or "~/…"), as an
    // absolute path; empty when it names no local folder.
    static QString folderFromSetting(const QString& setting);
};

} // namespace platform
