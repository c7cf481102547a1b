// Real floating panels on a private X server, with the pointer moved and clicked through XTest.
#include "Support/ChildProcess.h"

#include "ViewKit/HostingWindow.h"
#include "ViewKit/Shape.h"

// Last: Xlib defines names (KeyPress, …) that the view headers use.
#include "X11Windows.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace viewkit;
using namespace x11test;

TEST(FloatingPanel, HoverAndTheFirstClickArriveWithoutActivatingIt)
{
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    pointer.moveTo(QPoint(5, 5));

    bool hovering = false;
    int hoverChanges = 0;
    int taps = 0;
    HostingWindow panel(
        [&] {
            return RoundedRectangle(12)
                .fill(Color::rgb(0x202020, 0.9))
                .frame(200, 120)
                .onHover([&](bool on) {
                    hovering = on;
                    ++hoverChanges;
                })
                .onTapGesture([&] { ++taps; });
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

TEST(FloatingPanel, APanelThatIgnoresTheMouseLetsClicksThroughToTheWindowBeneath)
{
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    int beneath = 0;
    int overlay = 0;
    HostingWindow window(
        [&] { return Rectangle().fill(Color::white()).onTapGesture([&] { ++beneath; }); }, {.title = "Beneath"});
    window.setGeometry(100, 100, 300, 200);
    window.show();
    ASSERT_TRUE(shownOnScreen(window));
    HostingWindow panel(
        [&] { return Rectangle().fill(Color::rgb(0xFF0000, 0.3)).frame(120, 80).onTapGesture([&] { ++overlay; }); },
        {.kind = WindowKind::mouseTransparentPanel, .sizeToContent = true});
    panel.move(window.mapToGlobal(QPoint(50, 50)));
    panel.show();
    ASSERT_TRUE(shownOnScreen(panel));

    // The server finds the top-level window under the pointer through input shapes: once that is
    // the window beneath, the panel's empty input shape is in place.
    pointer.moveTo(panel.mapToGlobal(QPoint(60, 40)));
    EXPECT_TRUE(waitUntil(
        [&] {
            return topLevelUnderPointer(pointer.display()) == topLevelOf(pointer.display(), Window(window.winId()));
        },
        5000));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return beneath == 1; }));
    EXPECT_EQ(overlay, 0);
}

TEST(FloatingPanel, StaysAboveANormalWindowThatIsActivatedLater)
{
    // Stacking above normal windows is the window manager's work.
    testsupport::ChildProcess windowManager({"openbox", "--sm-disable"});
    FakePointer x;
    ASSERT_TRUE(x.isOpen());
    ASSERT_TRUE(windowManagerRunning(x.display()));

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

    EXPECT_TRUE(stackedAbove(x.display(), panel, window));
}
