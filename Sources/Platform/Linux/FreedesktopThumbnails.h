#pragma once

#include "Platform/Thumbnails.h"

#include <QThreadPool>

#include <optional>

namespace platform {

// Thumbnails as the desktop makes them: pictures scaled with Qt's image readers, other files
// from the shared freedesktop thumbnail cache, else the icon of the file's type. Pictures are
// made two at a time, so that a list of new ones leaves the rest of the machine, and the main
// thread, their processors.
class FreedesktopThumbnails : public Thumbnails {
public:
    FreedesktopThumbnails();

    void request(
        const QString& filePath, QSize size, Qt::AspectRatioMode aspect, QObject* context, Handler onReady) override;

    // The picture of the file's content, if one can be made without the GUI thread.
    static std::optional<QImage> contentImage(const QString& filePath, QSize size, Qt::AspectRatioMode aspect);

private:
    QThreadPool m_pool;
};

} // namespace platform
