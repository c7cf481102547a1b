#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/XScreenSaverIdleTime.h"
#include "PlatformX11Tests/ServerGrab.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <optional>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace platform;

namespace {

void pressShift(Display* display)
{
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, shift, False, CurrentTime);
}

void scroll(Display* display)
{
    XTestFakeButtonEvent(display, 4, True, CurrentTime);
    XTestFakeButtonEvent(display, 4, False, CurrentTime);
}

void move(Display* display)
{
    XTestFakeRelativeMotionEvent(display, 5, 5, CurrentTime);
}

// While no input comes, the reading grows without a question to the server; input of each kind
// makes the next reading small, whether or not the event loop turned in between.
TEST(XScreenSaverIdleTimeTest, IdleTimeGrowsAndResetsWhenInputArrives)
{
    const struct {
        const char* name;
        void (*input)(Display*);
        bool eventLoopTurns;
    } cases[] = {
        {"pointer motion, event loop still", move, false},
        {"pointer motion, event loop turning", move, true},
        {"key press", pressShift, true},
        {"key press, event loop still", pressShift, false},
        {"wheel step", scroll, true},
    };
    const XScreenSaverIdleTime idle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(waitUntil([&] { return idle.secondsSinceLastInput() >= 1.0; })) << idle.secondsSinceLastInput();
        {
            const ServerGrab grab(std::chrono::milliseconds(300));
            EXPECT_GE(idle.secondsSinceLastInput(), 1.0);
            EXPECT_FALSE(grab.released()) << "the server was asked";
        }
        {
            const X11Display input;
            ASSERT_TRUE(input.isOpen());
            c.input(input.get());
            XSync(input.get(), False);
        }
        if (c.eventLoopTurns)
            runFor(100);
        EXPECT_LT(idle.secondsSinceLastInput(), 0.5);
    }
}

// The connection is opened and the first question asked off the caller's thread: until the answer
// is in, no input has been seen.
TEST(XScreenSaverIdleTimeTest, UntilTheServerFirstAnswersTheReadingIsZero)
{
    std::optional<XScreenSaverIdleTime> idle;
    {
        const ServerGrab grab(std::chrono::milliseconds(1000));
        idle.emplace();
        EXPECT_EQ(idle->secondsSinceLastInput(), 0);
        EXPECT_FALSE(grab.released()) << "the caller waited for the server";
    }
    EXPECT_TRUE(waitUntil([&] { return idle->secondsSinceLastInput() >= 1.0; }));
}

TEST(XScreenSaverIdleTimeTest, NoServerReadsAsZero)
{
    EXPECT_EQ(XScreenSaverIdleTime(":none").secondsSinceLastInput(), 0);
}

} // namespace
