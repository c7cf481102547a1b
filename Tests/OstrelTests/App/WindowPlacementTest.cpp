// Where a window the application opens itself is placed among the screens.
#include "Ostrel/App/WindowPlacement.h"
#include "Platform/Screens.h"

#include <gtest/gtest.h>

namespace {

platform::Screen screen(QRect geometry, QRect available, bool primary)
{
    return {QStringLiteral("screen"), geometry, available, primary};
}

TEST(WindowPlacement, AWindowOpensCentredOnTheScreenUnderThePointerElseThePrimary)
{
    // A laptop's screen on the left with a panel along its top, the primary screen on the right.
    const platform::Screen laptop = screen(QRect(0, 0, 1280, 800), QRect(0, 30, 1280, 770), false);
    const platform::Screen desk = screen(QRect(1280, 0, 1920, 1080), QRect(1280, 0, 1920, 1080), true);
    const QList<platform::Screen> both {laptop, desk};
    struct Case {
        const char* what;
        QList<platform::Screen> screens;
        QSize size;
        QPoint pointer;
        std::optional<QRect> expected;
    };
    const Case cases[] = {
        {"under the pointer, below the panel", both, QSize(640, 400), QPoint(100, 100), QRect(320, 215, 640, 400)},
        {"the primary, pointer on it", both, QSize(640, 400), QPoint(2000, 500), QRect(1920, 340, 640, 400)},
        {"the primary, pointer nowhere", both, QSize(640, 400), QPoint(-50, -50), QRect(1920, 340, 640, 400)},
        {"the first without a primary", {laptop}, QSize(640, 400), QPoint(-50, -50), QRect(320, 215, 640, 400)},
        {"larger than the area: the area", both, QSize(1400, 900), QPoint(10, 10), QRect(0, 30, 1280, 770)},
        {"taller than the area: as tall", both, QSize(640, 900), QPoint(10, 10), QRect(320, 30, 640, 770)},
        {"no screens: the window manager's choice", {}, QSize(640, 400), QPoint(10, 10), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ostrel::centredFrame(c.size, c.screens, c.pointer), c.expected) << c.what;
}

} // namespace
