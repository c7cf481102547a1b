#pragma once

#include <QGuiApplication>

namespace platform {

// Qt's own connection to the X server, already open: none when Qt runs on another platform.
inline const QNativeInterface::QX11Application* qtX11()
{
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

} // namespace platform
