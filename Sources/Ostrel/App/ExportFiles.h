#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ostrel {

// Where exported files go: a name that overwrites nothing, an atomic write, and the save dialog
// that asks the user for a place.
struct ExportFiles {
    // The first of `path` and its variants "<stem> 2.<ext>", "<stem> 3.<ext>", … that names no file
    // or folder.
    static QString uniqueURL(const QString& path);
    // Writes `bytes` to `path` in one step: a failed write leaves any earlier file as it was.
    // Throws OstrelError with the system's description of the failure.
    static void write(const QString& path, const QByteArray& bytes);
    // Asks where to save, starting in `folder` with `suggestedName` and offering `filter` (as
    // "Workbook (*.xlsx)"); none when the user cancels.
    static std::optional<QString> askWhereToSave(const QString& folder, const QString& suggestedName, const QString& filter);
};

} // namespace ostrel
