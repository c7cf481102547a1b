#include "Platform/Testing/FakeThumbnails.h"

#include <QTimer>

namespace platform {

void FakeThumbnails::request(const QString& filePath, QSize, QObject* context, Handler onReady)
{
    ++m_requests;
    QTimer::singleShot(
        0, context, [thumbnail = m_thumbnails.value(filePath), onReady = std::move(onReady)] { onReady(thumbnail); });
}

} // namespace platform
