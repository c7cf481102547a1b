#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/XInputGlobalPointer.h"
#include "PlatformX11Tests/ServerGrab.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <optional>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace platform;

namespace {

constexpr QPoint path[] = {QPoint(100, 120), QPoint(400, 300), QPoint(401, 300), QPoint(401, 301), QPoint(50, 700)};

// Before an answer asked just before the move could have expired on its own: the move itself was seen.
constexpr int beforeExpiryMs = 900;

bool answersAsTheEventLoopTurns(const GlobalPointer& pointer, QPoint to)
{
    return waitUntil([&] { return pointer.position() == to; }, beforeExpiryMs);
}

// A warp makes no raw motion: it is seen once the kept answer expires.
bool answersInAWhile(const GlobalPointer& pointer, QPoint to)
{
    return waitUntil([&] { return pointer.position() == to; });
}

void moveByDevice(Display* display, QPoint to)
{
    XTestFakeMotionEvent(display, -1, to.x(), to.y(), CurrentTime);
}

void warp(Display* display, QPoint to)
{
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, to.x(), to.y());
}

// Each move, even of one pixel, is in the answers once the event loop has turned, also while
// another client holds the pointer grabbed; a program's warp is in them too.
TEST(XInputGlobalPointerTest, ThePositionFollowsEveryMove)
{
    const struct {
        const char* name;
        void (*move)(Display*, QPoint);
        bool (*answers)(const GlobalPointer&, QPoint);
        bool grabbed;
    } cases[] = {
        {"event loop turning", moveByDevice, answersAsTheEventLoopTurns, false},
        {"pointer grabbed by another client", moveByDevice, answersAsTheEventLoopTurns, true},
        {"warped by another client", warp, answersInAWhile, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const XInputGlobalPointer pointer;
        ASSERT_TRUE(waitUntil([&] { return pointer.isConnected(); }));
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
            c.move(input.get(), to);
            XSync(input.get(), False);
            EXPECT_TRUE(c.answers(pointer, to)) << "at " << to.x() << "," << to.y() << " it said "
                                                << pointer.position().x() << "," << pointer.position().y();
        }
    }
}

// While the pointer rests, its position is not asked of the server again: the answer comes while
// another client holds the server grabbed.
TEST(XInputGlobalPointerTest, ARestingPointerIsAnsweredWithoutAskingTheServer)
{
    const XInputGlobalPointer pointer;
    // Connected first: on a loaded machine the connection's opening alone can outlast the kept answer.
    ASSERT_TRUE(waitUntil([&] { return pointer.isConnected(); }));
    const X11Display input;
    ASSERT_TRUE(input.isOpen());
    XTestFakeMotionEvent(input.get(), -1, 300, 200, CurrentTime);
    XSync(input.get(), False);
    ASSERT_TRUE(answersAsTheEventLoopTurns(pointer, QPoint(300, 200)));
    runFor(100);
    // Asked again now, so that a loaded machine's delays so far cannot have outlasted the kept answer.
    EXPECT_EQ(pointer.position(), QPoint(300, 200));

    const ServerGrab grab(std::chrono::milliseconds(1500));
    EXPECT_EQ(pointer.position(), QPoint(300, 200));
    EXPECT_FALSE(grab.released()) << "the server was asked";
}

// Each answer that finds the pointer where it was is kept twice as long: after 1 s and 2 s at rest
// it is asked again only 4 s later, so a caller asking all the while does not reach the server.
TEST(XInputGlobalPointerTest, ARestingPointerIsAskedAboutLessAndLessOften)
{
    const XInputGlobalPointer pointer;
    ASSERT_TRUE(waitUntil([&] { return pointer.isConnected(); }));
    const X11Display input;
    ASSERT_TRUE(input.isOpen());
    XTestFakeMotionEvent(input.get(), -1, 320, 240, CurrentTime);
    XSync(input.get(), False);
    ASSERT_TRUE(answersAsTheEventLoopTurns(pointer, QPoint(320, 240)));
    const auto askAllTheWhile = [&](int ms) {
        QElapsedTimer asking;
        asking.start();
        while (asking.elapsed() < ms) {
            EXPECT_EQ(pointer.position(), QPoint(320, 240));
            runFor(20);
        }
    };
    // Asked again after 1 s and 3 s; the answer of 3 s lasts until 7 s.
    askAllTheWhile(4000);
    const ServerGrab grab(std::chrono::milliseconds(2000));
    askAllTheWhile(1800);
    EXPECT_FALSE(grab.released()) << "the server was asked";
}

// The connection is opened and the position first asked off the caller's thread: until the answer
// is in, nothing is held and the pointer is at the origin.
TEST(XInputGlobalPointerTest, TheFirstAnswerIsAskedWithoutHoldingUpTheCaller)
{
    const X11Display input;
    ASSERT_TRUE(input.isOpen());
    XTestFakeMotionEvent(input.get(), -1, 300, 200, CurrentTime);
    XSync(input.get(), False);
    std::optional<XInputGlobalPointer> pointer;
    {
        const ServerGrab grab(std::chrono::milliseconds(1000));
        pointer.emplace();
        EXPECT_EQ(pointer->position(), QPoint());
        EXPECT_EQ(pointer->buttons(), Qt::NoButton);
        EXPECT_FALSE(grab.released()) << "the caller waited for the server";
    }
    EXPECT_TRUE(answersAsTheEventLoopTurns(*pointer, QPoint(300, 200)));
}

// A press anywhere is placed where the pointer is as it is heard, also when the position the
// mascot's frames keep was asked just before the pointer moved and the event loop has not turned.
TEST(XInputGlobalPointerTest, APressIsPlacedWhereThePointerIs)
{
    XInputGlobalPointer pointer;
    // Asked for before the connection is in.
    pointer.setWatching(true);
    ASSERT_TRUE(waitUntil([&] { return pointer.isConnected(); }));
    std::vector<QPoint> heard;
    QObject::connect(&pointer, &GlobalPointer::pressed, [&](Qt::MouseButton, QPoint at) { heard.push_back(at); });
    const X11Display input;
    ASSERT_TRUE(input.isOpen());
    for (const QPoint to : path) {
        (void)pointer.position();
        XTestFakeMotionEvent(input.get(), -1, to.x(), to.y(), CurrentTime);
        XTestFakeButtonEvent(input.get(), 1, True, CurrentTime);
        XTestFakeButtonEvent(input.get(), 1, False, CurrentTime);
        XSync(input.get(), False);
        const std::size_t before = heard.size();
        ASSERT_TRUE(waitUntil([&] { return heard.size() > before; }));
        EXPECT_EQ(heard.back(), to) << "at " << to.x() << "," << to.y();
    }
}

} // namespace
