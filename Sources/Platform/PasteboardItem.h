#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>

namespace platform {

// What one write puts on the clipboard. Each field that is set adds its types; a write of an
// empty item leaves only the marker (when asked for).
struct PasteboardItem {
    // Plain text.
    std::optional<QString> text {};
    // Files, in order, pasted as files by file managers.
    QList<QUrl> fileUrls {};
    // An image as PNG bytes.
    QByteArray png {};
    // Also offers `png` in the other image types the image writers know (TIFF, JPEG, …), each
    // encoded only when a program asks for that type.
    bool otherImageTypes = false;
    // Further types by MIME name, e.g. a snapshot put back.
    QMap<QString, QByteArray> data {};
};

} // namespace platform
