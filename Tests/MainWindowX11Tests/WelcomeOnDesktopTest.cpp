// The first start's welcome window as the application's entry point opens it on a desktop with a
// window manager that would otherwise place it itself.
#include "Ostrel/App/AppLifecycle.h"
#include "ResponsivenessTests/RunningTavrin.h"
#include "ResponsivenessTests/ServiceDesktop.h"
#include "ViewKit/HostingWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

// Last: Xlib defines names that the view headers use.
#include "X11Windows.h"

using namespace x11test;

namespace {

// Where the X server has the window's content, in the screen's points.
QRect serverFrame(QWidget& window)
{
    Display* display = XOpenDisplay(nullptr);
    XWindowAttributes attributes {};
    Window child = 0;
    int x = 0;
    int y = 0;
    const Window id = Window(window.winId());
    XGetWindowAttributes(display, id, &attributes);
    XTranslateCoordinates(display, id, attributes.root, 0, 0, &x, &y, &child);
    XCloseDisplay(display);
    const qreal ratio = window.devicePixelRatioF();
    return QRect(
        qRound(x / ratio), qRound(y / ratio), qRound(attributes.width / ratio), qRound(attributes.height / ratio));
}

TEST(WelcomeOnDesktop, TheWelcomeWindowOpensCentredOnTheScreen)
{
    ServiceDesktop desktop(Services::answering);
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    ASSERT_TRUE(windowManagerRunning(pointer.display()));
    RunningTavrin tavrin;
    viewkit::HostingWindow* welcome = tavrin.lifecycle().welcomeWindow();
    ASSERT_NE(welcome, nullptr) << "a first start welcomes";
    ASSERT_TRUE(shownOnScreen(*welcome));
    ASSERT_TRUE(waitUntil([&] { return managed(pointer.display(), Window(welcome->winId())); }));
    runFor(500); // the window manager places and decorates it

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = serverFrame(*welcome);
    // Centred but for the window manager's title bar, which sits above the content.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 2) << frame.x() << "," << frame.y();
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 30) << frame.x() << "," << frame.y();
    EXPECT_GT(frame.left(), area.left() + 100) << "not at the left edge";
}

} // namespace
