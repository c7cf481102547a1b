#pragma once

#include <QString>

namespace ostrel {

// Where finished voice notes are copied for the user, and the copy itself.
struct VoiceNoteExport {
    // The user's Movies folder (`home`/Movies when the system names none) with "Tavrin" appended.
    // Nothing is created.
    static QString defaultFolder(const QString& home);
    // Copies `file` into `folder` (created with its parents) under its own name, or the first of
    // "name 2.ext", "name 3.ext", … that is free; never overwrites. Throws OstrelError when the
    // folder cannot be made or the copy fails.
    static QString copy(const QString& file, const QString& folder);
};

} // namespace ostrel
