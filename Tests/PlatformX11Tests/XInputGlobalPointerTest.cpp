#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/XInputGlobalPointer.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace platform;

namespace {

// The position is kept between motions: each motion, even of one pixel, is seen in the next answer.
TEST(XInputGlobalPointerTest, ThePositionFollowsThePointerAsItMoves)
{
    const XInputGlobalPointer pointer;
    const X11Display input;
    ASSERT_TRUE(input.isOpen());
    for (const QPoint to : {QPoint(100, 120), QPoint(400, 300), QPoint(401, 300), QPoint(50, 700)}) {
        XTestFakeMotionEvent(input.get(), -1, to.x(), to.y(), CurrentTime);
        XSync(input.get(), False);
        EXPECT_TRUE(waitUntil([&] { return pointer.position() == to; }))
            << "at " << to.x() << "," << to.y() << " it said " << pointer.position().x() << ","
            << pointer.position().y();
    }
}

} // namespace
