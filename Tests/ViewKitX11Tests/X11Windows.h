#pragma once

// What the tests of real windows on the private X server share: a pointer moved and clicked
// through XTest, and the server's own view of how windows are stacked.
#include "Support/EventLoop.h"

#include <QImage>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace x11test {

// The pointer of the test's X server, driven like a person's hand.
class FakePointer {
public:
    FakePointer()
        : display_(XOpenDisplay(nullptr))
    {
    }
    ~FakePointer()
    {
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    FakePointer(const FakePointer&) = delete;
    FakePointer& operator=(const FakePointer&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    void moveTo(QPoint global)
    {
        XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
        XFlush(display_);
    }
    void click()
    {
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

private:
    Display* display_;
};

// What the screen shows in `area` (device pixels), as a person would see it: the windows as
// the X server or the compositor put them together.
inline QImage screenImage(Display* display, QRect area)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(), unsigned(area.width()),
        unsigned(area.height()), AllPlanes, ZPixmap);
    QImage shown(area.size(), QImage::Format_RGB32);
    shown.fill(Qt::magenta);
    if (!image) {
        return shown;
    }
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            shown.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xFF000000u);
        }
    }
    XDestroyImage(image);
    return shown;
}

// Black or nearly: what a translucent window shows where it draws nothing and nothing blends it.
inline bool blackish(QRgb pixel)
{
    return qRed(pixel) < 24 && qGreen(pixel) < 24 && qBlue(pixel) < 24;
}

// Top-level windows of the screen from bottom to top, as the X server stacks them.
inline std::vector<Window> stackingOrder(Display* display)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> order;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        order.assign(children, children + count);
        XFree(children);
    }
    return order;
}

// The child of the root window that holds `window` (the window manager's frame, if any).
inline Window topLevelOf(Display* display, Window window)
{
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
            return 0;
        }
        if (children) {
            XFree(children);
        }
        if (parent == root) {
            return window;
        }
        window = parent;
    }
}

// The child of the root window that the pointer is over, as the server sees it.
inline Window topLevelUnderPointer(Display* display)
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return child;
}

inline bool shownOnScreen(QWidget& w)
{
    // A loaded machine can take seconds to map a window under a window manager that just started.
    return waitUntil([&] { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }, 30000);
}

// Whether the window manager lists `window` among its clients.
inline bool managed(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST", False), 0,
            4096, False, XA_WINDOW, &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        const auto* clients = reinterpret_cast<const Window*>(data);
        found = std::find(clients, clients + count, window) != clients + count;
    }
    if (data) {
        XFree(data);
    }
    return found;
}

// Waits until a window manager manages new windows. It takes the screen before its start-up
// ends, and a window mapped in between can be lost; it is ready once it manages a probe window,
// mapped again until it does.
inline bool windowManagerRunning(Display* display, int timeoutMs = 30000)
{
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    const bool ready = waitUntil(
        [&] {
            XMapWindow(display, probe);
            XSync(display, False);
            return managed(display, probe);
        },
        timeoutMs);
    XDestroyWindow(display, probe);
    XSync(display, False);
    return ready;
}

// Whether `above`'s frame is stacked over `below`'s.
inline bool stackedAbove(Display* display, QWidget& above, QWidget& below)
{
    const auto order = stackingOrder(display);
    const auto top = std::find(order.begin(), order.end(), topLevelOf(display, Window(above.winId())));
    const auto bottom = std::find(order.begin(), order.end(), topLevelOf(display, Window(below.winId())));
    return top != order.end() && bottom != order.end() && top > bottom;
}

} // namespace x11test
