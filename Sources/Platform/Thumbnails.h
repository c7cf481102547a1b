#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QObject;

namespace platform {

struct Thumbnail {
    QImage image;
    // True when no picture of the content could be made and `image` is the file type's icon.
    bool isTypeIcon = false;
};

// Pictures of files, made off the main thread.
class Thumbnails {
public:
    using Handler = std::function<void(const Thumbnail&)>;

    virtual ~Thumbnails() = default;
    // Makes a picture of the file that fits within `size` pixels (Qt::KeepAspectRatio) or covers
    // them (Qt::KeepAspectRatioByExpanding), never larger than the file's own, and hands it to
    // `onReady` on the main thread. Nothing is delivered once `context` is destroyed, so a view
    // that goes away cancels its request. A missing file gets a null image.
    virtual void request(
        const QString& filePath, QSize size, Qt::AspectRatioMode aspect, QObject* context, Handler onReady)
        = 0;
};

} // namespace platform
