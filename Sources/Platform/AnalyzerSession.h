#pragma once

#include <QLocale>

#include <optional>

namespace platform {

// The newer speech analyzer with downloadable locale assets. Linux has no such engine, so no
// locale is ever installed and the recogniser always takes its on-device path.
struct AnalyzerSession {
    static std::optional<QLocale> installedLocale() { return std::nullopt; }
    static void installIfNeeded() { }
};

} // namespace platform
