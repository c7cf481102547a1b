#include "Platform/Linux/X11Connection.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace platform;

namespace {

// An event reaches the handler while the event loop waits, whether it arrives on the socket or a
// round trip of the connection's own read it into Xlib's queue, leaving the socket quiet.
TEST(X11ConnectionTest, EachEventReachesTheHandlerWhileTheLoopWaits)
{
    const struct {
        const char* name;
        bool roundTrip;
    } cases[] = {
        {"arriving on the socket", false},
        {"read into the queue by a round trip", true},
    };
    X11Connection connection;
    ASSERT_TRUE(connection.isOpen());
    Display* display = connection.display();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    XSync(display, False);
    int changes = 0;
    connection.setEventHandler([&changes](XEvent& event) { changes += event.type == PropertyNotify; });

    X11Display other;
    ASSERT_TRUE(other.isOpen());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changes = 0;
        const unsigned char value = 1;
        XChangeProperty(other.get(), window, XA_CUT_BUFFER0, XA_STRING, 8, PropModeReplace, &value, 1);
        XSync(other.get(), False);
        if (c.roundTrip) {
            XSync(display, False);
            ASSERT_GT(QLength(display), 0) << "the round trip read the event";
        }
        // A loop that blocks, as the application's does between wakeups.
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(changes, 1);
    }
    XDestroyWindow(display, window);
    XSync(display, False);
}

} // namespace
