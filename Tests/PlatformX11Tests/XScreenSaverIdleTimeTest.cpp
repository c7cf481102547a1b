#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/XScreenSaverIdleTime.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace platform;

namespace {

TEST(XScreenSaverIdleTimeTest, IdleTimeGrowsAndResetsWhenInputArrives)
{
    const XScreenSaverIdleTime idle;
    EXPECT_TRUE(waitUntil([&] { return idle.secondsSinceLastInput() >= 1.0; })) << idle.secondsSinceLastInput();

    {
        const X11Display input;
        ASSERT_TRUE(input.isOpen());
        XTestFakeRelativeMotionEvent(input.get(), 5, 5, CurrentTime);
        XSync(input.get(), False);
    }
    EXPECT_LT(idle.secondsSinceLastInput(), 0.5);
}

TEST(XScreenSaverIdleTimeTest, NoServerReadsAsZero)
{
    EXPECT_EQ(XScreenSaverIdleTime(":none").secondsSinceLastInput(), 0);
}

} // namespace
