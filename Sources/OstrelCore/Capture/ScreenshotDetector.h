#pragma once

#include "OstrelCore/Capture/ShelfKind.h"

#include <QStringList>

#include <optional>

namespace ostrel {

// Tells from a file name alone whether a new file in a screenshot folder is a screenshot or a
// screen recording, by the names the desktop gives them in its languages and the names the common
// Linux screenshot and screencast tools give by default.
struct ScreenshotDetector {
    static const QStringList imageExtensions;
    static const QStringList videoExtensions;

    // `screenshot`, `recording`, or none for any other file.
    static std::optional<ShelfKind> kind(const QString& name);
};

} // namespace ostrel
