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
    std::optional<QString> text;     // plain text
    QList<QUrl> fileUrls;            // files, in order, pasted as files by file managers
    QByteArray png;                  // an image as PNG bytes
    QMap<QString, QByteArray> data;  // further types by MIME name, e.g. a snapshot put back
};

} // namespace platform
