#pragma once

#include "Platform/Thumbnails.h"

#include <optional>

namespace platform {

// Thumbnails as the desktop makes them: pictures scaled with Qt's image readers, other files
// from the shared freedesktop thumbnail cache, else the icon of the file's type.
class FreedesktopThumbnails : public Thumbnails {
public:
    void request(const QString& filePath, QSize size, QObject* context, Handler onReady) override;

    // The picture of the file's content, if one can be made without the GUI thread.
    static std::optional<QImage> contentImage(const QString& filePath, QSize size);
};

} // namespace platform
