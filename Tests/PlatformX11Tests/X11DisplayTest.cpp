#include "Platform/Linux/X11Display.h"

#include <gtest/gtest.h>

using platform::X11Display;

// The connection is made on first use, not with the object: a service that a start never uses
// costs the server no client. Made while DISPLAY names no server, the object connects to the one
// DISPLAY names when it is first used.
TEST(X11DisplayTest, ConnectsOnFirstUse)
{
    const QByteArray served = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":none");
    const X11Display display;
    EXPECT_FALSE(X11Display().isOpen()) << "no server answers at :none";
    qputenv("DISPLAY", served);
    EXPECT_TRUE(display.isOpen());
    EXPECT_NE(display.root(), 0U);
}
