#include "Ostrel/DesignSystem/AppIconImage.h"

#include <QGuiApplication>
#include <QIcon>

namespace ostrel {

const QImage& AppIconImage::image()
{
    static const QImage icon = QGuiApplication::windowIcon().pixmap(128).toImage();
    return icon;
}

} // namespace ostrel
