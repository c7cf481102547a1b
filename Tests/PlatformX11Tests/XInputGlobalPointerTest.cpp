#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/XInputGlobalPointer.h"
#include "Support/EventLoop.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace platform;

namespace {

constexpr QPoint path[] = {QPoint(100, 120), QPoint(400, 300), QPoint(401, 300), QPoint(401, 301), QPoint(50, 700)};

// Asks without turning the event loop, as a caller inside one long step would.
bool answersWithoutTheEventLoop(const GlobalPointer& pointer, QPoint to)
{
    const QDeadlineTimer deadline(10000);
    while (pointer.position() != to) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

bool answersAsTheEventLoopTurns(const GlobalPointer& pointer, QPoint to)
{
    return waitUntil([&] { return pointer.position() == to; });
}

// Each move, even of one pixel, is in the next answers, whether the events were handled by then or
// not, and while another client holds the pointer grabbed.
TEST(XInputGlobalPointerTest, ThePositionFollowsEveryMove)
{
    const struct {
        const char* name;
        bool (*answers)(const GlobalPointer&, QPoint);
        bool grabbed;
    } cases[] = {
        {"event loop turning", answersAsTheEventLoopTurns, false},
        {"event loop still", answersWithoutTheEventLoop, false},
        {"pointer grabbed by another client", answersAsTheEventLoopTurns, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const XInputGlobalPointer pointer;
        const X11Display input;
        ASSERT_TRUE(input.isOpen());
        if (c.grabbed) {
            ASSERT_EQ(XGrabPointer(input.get(), DefaultRootWindow(input.get()), False, PointerMotionMask, GrabModeAsync,
                          GrabModeAsync, None, None, CurrentTime),
                GrabSuccess);
        }
        for (const QPoint to : path) {
            // An answer kept from before the move must not be the one given after it.
            (void)pointer.position();
            XTestFakeMotionEvent(input.get(), -1, to.x(), to.y(), CurrentTime);
            XSync(input.get(), False);
            EXPECT_TRUE(c.answers(pointer, to)) << "at " << to.x() << "," << to.y() << " it said "
                                                << pointer.position().x() << "," << pointer.position().y();
        }
    }
}

} // namespace
