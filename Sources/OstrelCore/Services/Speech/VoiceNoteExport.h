#pragma once

#include <QString>

namespace ostrel {

// Where exported voice notes go, and the copy that never overwrites an earlier export.
struct VoiceNoteExport {
    // The user's videos folder (or `home`/Videos when there is none) plus "Tavrin".
    static QString defaultFolder(const QString& home);
    // Copies `source` into `folder` (created when missing) under its own name, or, when that is
    // taken, under "name 2.ext", "name 3.ext", …; returns the copy's path. Throws
    // std::runtime_error with the file system's reason when the folder or the copy fails.
    static QString copy(const QString& source, const QString& folder);
};

} // namespace ostrel
