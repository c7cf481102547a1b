#include "Platform/Linux/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QList<Screen> QtScreens::screens() const
{
    QList<Screen> result;
    const QScreen* primaryScreen = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        result << Screen {screen->name(), screen->geometry(), screen->availableGeometry(), screen == primaryScreen};
    return result;
}

std::optional<Screen> QtScreens::primary() const
{
    for (const Screen& screen : screens()) {
        if (screen.primary)
            return screen;
    }
    return std::nullopt;
}

} // namespace platform
