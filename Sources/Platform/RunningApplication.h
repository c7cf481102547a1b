#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace platform {

// An application with a process, as the workspace reports it. The identifier is the desktop-entry
// id (translated to the well-known identifier where there is one), the bundle path the .desktop
// file (or the executable when there is none).
struct RunningApplication {
    pid_t processIdentifier = 0;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> localizedName;
    std::optional<QString> bundlePath;
    // A regular application has ordinary windows the user switches between; panels, docks and
    // desktop windows do not make one.
    bool isRegular = false;

    bool operator==(const RunningApplication&) const = default;
};

// An application the user could start: one installed desktop entry.
struct InstalledApplication {
    QString identifier;
    QString name;
    QString path;

    bool operator==(const InstalledApplication&) const = default;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::RunningApplication)
