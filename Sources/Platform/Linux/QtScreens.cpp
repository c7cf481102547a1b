#include "Platform/Linux/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QtScreens::QtScreens()
{
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            follow(screen);
            reread();
        });
        connect(app, &QGuiApplication::screenRemoved, this, &QtScreens::reread);
        connect(app, &QGuiApplication::primaryScreenChanged, this, &QtScreens::reread);
    }
    reread();
}

void QtScreens::follow(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtScreens::reread);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtScreens::reread);
}

void QtScreens::reread()
{
    const QScreen* primaryScreen = QGuiApplication::primaryScreen();
    m_screens.clear();
    for (const QScreen* screen : QGuiApplication::screens())
        m_screens << Screen {screen->name(), screen->geometry(), screen->availableGeometry(), screen == primaryScreen};
}

std::optional<Screen> QtScreens::primary() const
{
    for (const Screen& screen : m_screens) {
        if (screen.primary)
            return screen;
    }
    return std::nullopt;
}

} // namespace platform
