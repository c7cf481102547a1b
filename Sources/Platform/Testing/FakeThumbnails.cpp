#include "Platform/Testing/FakeThumbnails.h"

#include <QTimer>

namespace platform {

void FakeThumbnails::request(
    const QString& filePath, QSize size, Qt::AspectRatioMode, QObject* context, Handler onReady)
{
    requested.append({filePath, size});
    QTimer::singleShot(
        0, context, [thumbnail = m_thumbnails.value(filePath), onReady = std::move(onReady)] { onReady(thumbnail); });
}

} // namespace platform
