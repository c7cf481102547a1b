// The notch of the application as its entry point starts it, mascot and all, on a desktop with a
// window manager: the panel opened, a click on each of its tabs, a scroll, and a click elsewhere.
#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/TabIcon.h"
#include "Platform/PanelWindow.h"
#include "ResponsivenessTests/RunningTavrin.h"
#include "ResponsivenessTests/ServiceDesktop.h"
#include "Support/QStringPrinter.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/HostingWindow.h"

#include <gtest/gtest.h>

// Last: Xlib defines names that the view headers use.
#include "X11Windows.h"

using namespace ostrel;
using namespace x11test;

namespace {

QRect serverFrame(const NotchController& notch)
{
    return notch.panel().serverFrame().value_or(QRect());
}

// Moves the pointer as xdotool and other programs do: a warp, which makes no raw motion.
void warp(Display* display, QPoint to)
{
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, to.x(), to.y());
    XFlush(display);
}

// Turns the wheel once, down, wherever the pointer is.
void scrollDown(Display* display)
{
    XTestFakeButtonEvent(display, 5, True, CurrentTime);
    XTestFakeButtonEvent(display, 5, False, CurrentTime);
    XFlush(display);
}

// Each tab the open panel shows is taken by a click on it, and the panel stays open: the desktop
// reports the same click to the watch for clicks elsewhere, which must place it inside the panel,
// also when the pointer was warped there rather than moved by a device.
TEST(NotchInTheStartedApp, AClickOnEachTabSwitchesToItAndKeepsThePanelOpenAndAClickElsewhereClosesIt)
{
    ServiceDesktop desktop(Services::answering);
    RunningTavrin tavrin;
    FakePointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    AppLifecycle& app = tavrin.lifecycle();
    if (viewkit::HostingWindow* welcome = app.welcomeWindow())
        welcome->close();
    NotchController& notch = *app.notch();
    AppModel& model = tavrin.model();
    const auto mode = [&] { return notch.state().mode.untracked(); };
    ASSERT_TRUE(waitUntil([&] { return serverFrame(notch) == notch.panel().frame(); }, 30000));

    int clicked = 0;
    for (const auto& [tab, name] : RawValues<NotchTab>::cases) {
        SCOPED_TRACE(name);
        // The panel opened from the keyboard while the pointer rests below it, then a tool warps the
        // pointer onto the tab and clicks at once.
        warp(pointer.display(), QPoint(notch.panel().frame().center().x(), 700));
        runFor(600); // past the close that leaving the panel asks for
        notch.setMode(NotchMode::closed());
        runFor(300);
        notch.open(std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return serverFrame(notch) == notch.panel().frame(); }));
        runFor(300);
        const viewkit::Element* button = notch.view().root().findAccessibilityLabel(TabIcon::title(tab));
        if (!button || model.tab.untracked() == tab)
            continue;
        warp(pointer.display(), notch.view().mapToGlobal(button->frame().center().toPoint()));
        runFor(50);
        pointer.click();
        EXPECT_TRUE(waitUntil([&] { return model.tab.untracked() == tab; }, 5000));
        runFor(500);
        EXPECT_EQ(mode(), NotchMode::open()) << "a click on a tab is no click elsewhere";
        scrollDown(pointer.display());
        runFor(300);
        EXPECT_EQ(mode(), NotchMode::open());
        ++clicked;
    }
    EXPECT_GE(clicked, 5);

    const QRect frame = notch.panel().frame();
    pointer.moveTo(QPoint(frame.left() - 40, frame.bottom() + 200));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return mode() == NotchMode::closed(); }));
}

} // namespace
