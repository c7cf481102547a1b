#pragma once

#include <QString>

namespace ostrel {

// The user's folders the application reads and writes. When TAVRIN_HOME is set it replaces the
// home folder for all of them, so tests and demos never touch a real user's data.
struct UserFolders {
    static QString home();
    // The shared application-data folder (~/.local/share); the application's own folder is inside it.
    static QString applicationSupport();
    // The user's configuration folder (~/.config): preferences and autostart entries.
    static QString config();
    static QString documents();
    static QString downloads();
    static QString movies();
    static QString pictures();
};

} // namespace ostrel
