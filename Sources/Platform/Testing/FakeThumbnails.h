#pragma once

#include "Platform/Thumbnails.h"

#include <QHash>

namespace platform {

// Thumbnails a test prepares per path; a request is answered on the next turn of the event loop,
// and a path without one gets a null image. The sizes asked for are kept.
class FakeThumbnails : public Thumbnails {
public:
    void request(
        const QString& filePath, QSize size, Qt::AspectRatioMode aspect, QObject* context, Handler onReady) override;

    void setThumbnail(const QString& filePath, const Thumbnail& thumbnail) { m_thumbnails.insert(filePath, thumbnail); }

    QList<std::pair<QString, QSize>> requested;

private:
    QHash<QString, Thumbnail> m_thumbnails;
};

} // namespace platform
