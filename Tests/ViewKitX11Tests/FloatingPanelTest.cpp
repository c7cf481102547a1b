// Real floating panels on a private X server, with the pointer moved and clicked through XTest.
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"

#include "ViewKit/HostingWindow.h"
#include "ViewKit/Shape.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace viewkit;

namespace {

// The pointer of the test's X server, driven like a person's hand.
class FakePointer {
public:
    FakePointer() : display_(XOpenDisplay(nullptr)) {}
    ~FakePointer() {
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    FakePointer(const FakePointer&) = delete;
    FakePointer& operator=(const FakePointer&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    void moveTo(QPoint global) {
        XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
        XFlush(display_);
    }
    void click() {
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

private:
    Display* display_;
};

// Top-level windows of the screen from bottom to top, as the X server stacks them.
std::vector<Window> stackingOrder(Display* display) {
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
Window topLevelOf(Display* display, Window window) {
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
Window topLevelUnderPointer(Display* display) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return child;
}

// Whether the window manager lists `window` among its clients.
bool managed(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST", False), 0, 4096,
                           False, XA_WINDOW, &type, &format, &count, &remaining, &data) == Success && data) {
        const auto* clients = reinterpret_cast<const Window*>(data);
        found = std::find(clients, clients + count, window) != clients + count;
        XFree(data);
    }
    return found;
}

// Waits until the window manager manages new windows. It takes the screen (the WM_S0 selection)
// before its start-up ends, and a window mapped in between can be lost; it is ready once it
// manages a probe window, mapped again until it does.
bool windowManagerReady(Display* display) {
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    const bool ready = waitUntil(
        [&] {
            XMapWindow(display, probe);
            XSync(display, False);
            return managed(display, probe);
        },
        30000);
    XDestroyWindow(display, probe);
    XSync(display, False);
    return ready;
}

// A loaded machine can take seconds: a window manager that has only just started maps a window
// once its start-up ends.
bool shownOnScreen(QWidget& w) {
    return waitUntil([&] { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }, 30000);
}

}  // namespace

TEST(FloatingPanel, HoverAndTheFirstClickArriveWithoutActivatingIt) {
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    pointer.moveTo(QPoint(5, 5));

    bool hovering = false;
    int hoverChanges = 0;
    int taps = 0;
    HostingWindow panel(
        [&] {
            return RoundedRectangle(12).fill(Color::rgb(0x202020, 0.9)).frame(200, 120).onHover([&](bool on) {
                hovering = on;
                ++hoverChanges;
            }).onTapGesture([&] { ++taps; });
        },
        {.kind = WindowKind::floatingPanel, .sizeToContent = true});
    panel.move(300, 200);
    panel.show();
    ASSERT_TRUE(shownOnScreen(panel));

    pointer.moveTo(panel.mapToGlobal(QPoint(100, 60)));
    EXPECT_TRUE(waitUntil([&] { return hovering; }));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return taps == 1; }));
    EXPECT_NE(QApplication::activeWindow(), &panel) << "a click does not make the panel key";

    pointer.moveTo(QPoint(5, 5));
    EXPECT_TRUE(waitUntil([&] { return !hovering; }));
    EXPECT_EQ(hoverChanges, 2);
    EXPECT_EQ(taps, 1);
}

TEST(FloatingPanel, APanelThatIgnoresTheMouseLetsClicksThroughToTheWindowBeneath) {
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    int beneath = 0;
    int overlay = 0;
    HostingWindow window([&] { return Rectangle().fill(Color::white()).onTapGesture([&] { ++beneath; }); }, {.title = "Beneath"});
    window.setGeometry(100, 100, 300, 200);
    window.show();
    ASSERT_TRUE(shownOnScreen(window));
    HostingWindow panel([&] { return Rectangle().fill(Color::rgb(0xFF0000, 0.3)).frame(120, 80).onTapGesture([&] { ++overlay; }); },
                        {.kind = WindowKind::mouseTransparentPanel, .sizeToContent = true});
    panel.move(window.mapToGlobal(QPoint(50, 50)));
    panel.show();
    ASSERT_TRUE(shownOnScreen(panel));

    // The server finds the top-level window under the pointer through input shapes: once that is
    // the window beneath, the panel's empty input shape is in place.
    pointer.moveTo(panel.mapToGlobal(QPoint(60, 40)));
    EXPECT_TRUE(waitUntil([&] { return topLevelUnderPointer(pointer.display()) == topLevelOf(pointer.display(), Window(window.winId())); }, 5000));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return beneath == 1; }));
    EXPECT_EQ(overlay, 0);
}

TEST(FloatingPanel, StaysAboveANormalWindowThatIsActivatedLater) {
    // Stacking above normal windows is the window manager's work.
    testsupport::ChildProcess windowManager({"openbox", "--sm-disable"});
    FakePointer x;
    ASSERT_TRUE(x.isOpen());
    ASSERT_TRUE(windowManagerReady(x.display())) << "openbox did not start";

    HostingWindow panel([] { return Rectangle().fill(Color::rgb(0x202020)).frame(200, 100); },
                        {.kind = WindowKind::floatingPanel, .sizeToContent = true});
    panel.move(200, 150);
    panel.show();
    ASSERT_TRUE(shownOnScreen(panel));
    HostingWindow window([] { return Rectangle().fill(Color::white()); }, {.title = "Normal"});
    window.setGeometry(150, 100, 400, 300);
    window.show();
    ASSERT_TRUE(shownOnScreen(window));
    window.raise();
    window.activateWindow();
    EXPECT_TRUE(waitUntil([&] { return window.isActiveWindow(); }, 30000));

    // Openbox raises a window before it gives it the focus, so the stacking is final once the
    // window is active.
    const Window panelFrame = topLevelOf(x.display(), Window(panel.winId()));
    const Window windowFrame = topLevelOf(x.display(), Window(window.winId()));
    const auto order = stackingOrder(x.display());
    const auto position = [&](Window w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
    ASSERT_NE(position(panelFrame), std::ptrdiff_t(order.size()));
    ASSERT_NE(position(windowFrame), std::ptrdiff_t(order.size()));
    EXPECT_GT(position(panelFrame), position(windowFrame));
}
