#include "Platform/Linux/KeyboardMap.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

using namespace platform;

namespace {

// Keys 10 to 13, two columns each: a, A / b, B / nothing / Shift, a.
const KeyboardMap map(10, 2, {XK_a, XK_A, XK_b, XK_B, 0, 0, XK_Shift_L, XK_a});

struct KeycodeCase {
    const char* name;
    quint32 keysym;
    quint8 keycode;
};

TEST(KeyboardMapTest, AKeysymIsTypedByTheKeyXlibWouldChoose)
{
    for (const KeycodeCase& c : {
             KeycodeCase {"a lower column wins over a lower key", XK_a, 10},
             KeycodeCase {"a symbol of the second column only", XK_B, 11},
             KeycodeCase {"a modifier", XK_Shift_L, 13},
             KeycodeCase {"a symbol no key has", XK_c, 0},
             KeycodeCase {"no symbol is no key", 0, 0},
         })
        EXPECT_EQ(map.keycode(c.keysym), c.keycode) << c.name;
}

TEST(KeyboardMapTest, AKeyTypesItsFirstColumnAndKeysOutsideTheMapTypeNothing)
{
    EXPECT_EQ(map.keysym(11), quint32(XK_b));
    EXPECT_EQ(map.keysym(13), quint32(XK_Shift_L));
    EXPECT_EQ(map.keysym(12), 0u);
    EXPECT_EQ(map.keysym(9), 0u);
    EXPECT_EQ(map.keysym(14), 0u);
    EXPECT_EQ(KeyboardMap(8, 0, {}).keycode(XK_a), 0);
}

} // namespace
