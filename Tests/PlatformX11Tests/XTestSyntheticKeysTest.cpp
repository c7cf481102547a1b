#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/XTestSyntheticKeys.h"
#include "PlatformX11Tests/ServerGrab.h"
#include "Support/EventLoop.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace platform;

namespace {

class XTestSyntheticKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.show();
        field.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return field.hasFocus() && QApplication::focusWindow() != nullptr; }));
        // Qt waits on the server for the field's previous frame before it draws the next (a blink, a
        // typed letter): under the grab that wait is Qt's, not the keys'. The text is read, not drawn.
        field.setUpdatesEnabled(false);
    }

    QLineEdit field;
};

// Made, and pressed, while another client holds the server: the main thread waits for neither, and
// the keys type into the focused field once the server answers, in the order pressed.
TEST_F(XTestSyntheticKeysTest, AreMadeAndPressedWithoutWaitingForTheServer)
{
    std::unique_ptr<XTestSyntheticKeys> keys;
    {
        const ServerGrab grab(std::chrono::milliseconds(800));
        keys = std::make_unique<XTestSyntheticKeys>();
        EXPECT_TRUE(keys->press(XK_x, Qt::ShiftModifier)) << "nothing is known against it yet";
        runFor(200);
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
    }
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("X"); })) << field.text().toStdString();

    // With the map in, a press is answered from it, and sent once the server answers again.
    ASSERT_TRUE(keys->isAvailable());
    {
        const ServerGrab grab(std::chrono::milliseconds(800));
        for (const quint32 keysym : {XK_o, XK_k})
            EXPECT_TRUE(keys->press(keysym, {}));
        EXPECT_FALSE(keys->press(XK_braille_dots_1, {})) << "no key types it";
        runFor(200);
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
    }
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("Xok"); })) << field.text().toStdString();
}

// A key the map gains is pressed from the next change of the map on.
TEST_F(XTestSyntheticKeysTest, FollowTheKeyboardMapAsItChanges)
{
    XTestSyntheticKeys keys;
    X11Display other;
    int minKeycode = 0, maxKeycode = 0, perKeycode = 0;
    XDisplayKeycodes(other.get(), &minKeycode, &maxKeycode);
    // A key the map leaves without symbols, for the new one.
    KeyCode spare = 0;
    for (int code = maxKeycode; code >= minKeycode && spare == 0; --code) {
        KeySym* symbols = XGetKeyboardMapping(other.get(), KeyCode(code), 1, &perKeycode);
        bool empty = true;
        for (int column = 0; column < perKeycode; ++column)
            empty = empty && symbols[column] == NoSymbol;
        XFree(symbols);
        if (empty)
            spare = KeyCode(code);
    }
    ASSERT_NE(spare, 0);
    ASSERT_TRUE(waitUntil([&] { return !keys.press(XK_braille_dots_1, {}); })) << "the first map is in";

    KeySym braille = XK_braille_dots_1;
    XChangeKeyboardMapping(other.get(), spare, 1, &braille, 1);
    XSync(other.get(), False);
    EXPECT_TRUE(waitUntil([&] { return keys.press(XK_braille_dots_1, {}); }));

    KeySym none = NoSymbol;
    XChangeKeyboardMapping(other.get(), spare, 1, &none, 1);
    XSync(other.get(), False);
    EXPECT_TRUE(waitUntil([&] { return !keys.press(XK_braille_dots_1, {}); }));
}

} // namespace
