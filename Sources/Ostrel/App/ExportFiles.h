#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace ostrel {

// Where exported files go: a name that overwrites nothing and an atomic write.
struct ExportFiles {
    // The first of `path` and its variants "<stem> 2.<ext>", "<stem> 3.<ext>", … that names no file
    // or folder.
    static QString uniqueURL(const QString& path);
    // Writes `bytes` to `path` in one step: a failed write leaves any earlier file as it was.
    // Throws OstrelError with the system's description of the failure.
    static void write(const QString& path, const QByteArray& bytes);
    // The same with what `produce` writes; when it throws, the error passes on and no file is left.
    static void write(const QString& path, const std::function<void(QIODevice&)>& produce);
};

} // namespace ostrel
