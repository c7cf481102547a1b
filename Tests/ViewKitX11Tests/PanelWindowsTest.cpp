// Our panels among themselves and towards the pointer: which stays on top, and where clicks
// go through them, on a private X server.
#include "Support/ChildProcess.h"

#include "ViewKit/HostingWindow.h"

// Last: Xlib defines names (KeyPress, …) that the view headers use.
#include "X11Windows.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace viewkit;
using namespace x11test;

namespace {

// A window that counts the clicks it takes.
HostingWindow counting(int& taps, Color fill, WindowOptions options)
{
    return HostingWindow(
        [&taps, fill] { return Rectangle().fill(fill).onTapGesture([&taps] { ++taps; }); }, std::move(options));
}

} // namespace

TEST(PanelWindows, APanelStaysAboveTheOneItIsSetAboveWhicheverIsShownOrClickedLater)
{
    testsupport::ChildProcess windowManager({"openbox", "--sm-disable"});
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    ASSERT_TRUE(windowManagerRunning(pointer.display()));

    struct Case {
        const char* name;
        bool bubbleFirst;
    };
    for (const Case& c : {Case {"the lower panel shown first", false}, Case {"the upper panel shown first", true}}) {
        SCOPED_TRACE(c.name);
        const auto panel = [](Color fill, QPoint at) {
            auto w = std::make_unique<HostingWindow>([fill] { return Rectangle().fill(fill).frame(160, 100); },
                WindowOptions {.kind = WindowKind::floatingPanel, .sizeToContent = true});
            w->move(at);
            return w;
        };
        auto mascot = panel(Color::rgb(0x3366FF), QPoint(100, 100));
        auto bubble = panel(Color::rgb(0xFFCC00), QPoint(180, 140));
        auto other = panel(Color::rgb(0x22AA22), QPoint(200, 60));
        bubble->stayAbove(*mascot);
        for (HostingWindow* w : c.bubbleFirst ? std::vector {bubble.get(), mascot.get(), other.get()}
                                              : std::vector {mascot.get(), bubble.get(), other.get()}) {
            w->show();
            ASSERT_TRUE(shownOnScreen(*w));
        }
        EXPECT_TRUE(waitUntil([&] { return stackedAbove(pointer.display(), *bubble, *mascot); }, 5000));

        // A click raises the mascot over the unrelated panel; the bubble comes along above it.
        pointer.moveTo(mascot->mapToGlobal(QPoint(10, 80)));
        pointer.click();
        ASSERT_TRUE(waitUntil([&] { return stackedAbove(pointer.display(), *mascot, *other); }, 5000))
            << "the click raised it";
        EXPECT_TRUE(stackedAbove(pointer.display(), *bubble, *mascot));
    }
}

TEST(PanelWindows, ClicksOutsideTheInputShapeReachTheWindowBeneath)
{
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    int beneath = 0;
    int onPanel = 0;
    HostingWindow window = counting(beneath, Color::white(), {.title = "Beneath"});
    window.setGeometry(100, 100, 300, 300);
    window.show();
    ASSERT_TRUE(shownOnScreen(window));
    HostingWindow panel = counting(onPanel, Color::rgb(0xFF0000, 0.5), {.kind = WindowKind::floatingPanel});
    panel.setGeometry(150, 150, 200, 200);
    panel.setInputShape(Circle());
    panel.show();
    ASSERT_TRUE(shownOnScreen(panel));

    const auto clickAt = [&](QPoint inPanel) {
        const int before = beneath + onPanel;
        QGuiApplication::sync(); // the server has the windows' latest shapes before the click
        pointer.moveTo(panel.mapToGlobal(inPanel));
        pointer.click();
        return waitUntil([&] { return beneath + onPanel > before; }, 5000);
    };
    ASSERT_TRUE(clickAt(QPoint(100, 100))); // the circle's middle
    EXPECT_EQ(onPanel, 1);
    ASSERT_TRUE(clickAt(QPoint(8, 8))); // a corner, outside the circle
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(onPanel, 1);

    panel.setInputShape(std::nullopt);
    ASSERT_TRUE(clickAt(QPoint(8, 8)));
    EXPECT_EQ(onPanel, 2) << "without a shape the whole panel takes the pointer";
}

TEST(PanelWindows, AWindowMadeClickThroughWhileShownLetsClicksPassUntilItTakesThemAgain)
{
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    int beneath = 0;
    int onPanel = 0;
    HostingWindow window = counting(beneath, Color::white(), {.title = "Beneath"});
    window.setGeometry(100, 100, 300, 300);
    window.show();
    ASSERT_TRUE(shownOnScreen(window));
    HostingWindow panel = counting(onPanel, Color::rgb(0x0000FF, 0.4), {.kind = WindowKind::floatingPanel});
    panel.setGeometry(150, 150, 120, 120);
    panel.show();
    ASSERT_TRUE(shownOnScreen(panel));

    const auto click = [&] {
        const int before = beneath + onPanel;
        QGuiApplication::sync();
        pointer.moveTo(panel.mapToGlobal(QPoint(60, 60)));
        pointer.click();
        return waitUntil([&] { return beneath + onPanel > before; }, 5000);
    };
    ASSERT_TRUE(click());
    EXPECT_EQ(onPanel, 1);
    panel.setClickThrough(true);
    ASSERT_TRUE(click());
    EXPECT_EQ(beneath, 1);
    EXPECT_TRUE(panel.isVisible()) << "the window stays shown";
    panel.setClickThrough(false);
    ASSERT_TRUE(click());
    EXPECT_EQ(onPanel, 2);
    EXPECT_EQ(beneath, 1);
}
