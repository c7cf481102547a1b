#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// What the running build says about itself.
struct AppInfo {
    // "0.1 (0)": the short version and, in parentheses, the build, from the build's project version.
    static QString version();
    // The same text from the two parts; a missing part reads "1.0" and "1" respectively.
    static QString version(const std::optional<QString>& shortVersion, const std::optional<QString>& build);
};

} // namespace ostrel
