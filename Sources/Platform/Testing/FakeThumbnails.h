#pragma once

#include "Platform/Thumbnails.h"

#include <QHash>

namespace platform {

// Thumbnails a test prepares per path; a request is answered on the next turn of the event loop,
// and a path without one gets a null image.
class FakeThumbnails : public Thumbnails {
public:
    void request(const QString& filePath, QSize size, QObject* context, Handler onReady) override;

    void setThumbnail(const QString& filePath, const Thumbnail& thumbnail) { m_thumbnails.insert(filePath, thumbnail); }
    int requestCount() const { return m_requests; }

private:
    QHash<QString, Thumbnail> m_thumbnails;
    int m_requests = 0;
};

} // namespace platform
