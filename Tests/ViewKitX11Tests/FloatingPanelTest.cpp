// Real floating panels on a private X server, with the pointer moved and clicked through XTest.
#include "Support/EventLoop.h"

#include "ViewKit/HostingWindow.h"
#include "ViewKit/Shape.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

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

bool shownOnScreen(QWidget& w) {
    return waitUntil([&] { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }, 5000);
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
    runFor(100);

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
    runFor(100);

    pointer.moveTo(panel.mapToGlobal(QPoint(60, 40)));
    runFor(50);
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return beneath == 1; }));
    EXPECT_EQ(overlay, 0);
}
