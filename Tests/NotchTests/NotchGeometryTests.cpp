// The pure rules of where the notch goes and how much room the bar leaves beside it.
#include "OstrelCore/Notch/NotchGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ostrel;
using MenuBarSpace::Range;

TEST(MenuBarSpace, FreeWidthStopsAtTheNearestItemOnEachSide)
{
    struct Case {
        const char* name;
        std::vector<Range> occupied;
        MenuBarSpace::Free free;
    };
    // The notch spans 600…800 on a screen from 0 to 1400.
    const Case cases[] = {
        {"empty bar: the screen's edges", {}, {600, 600}},
        {"nearest of several", {{100, 300}, {400, 500}, {900, 950}, {1000, 1100}}, {100, 100}},
        {"an item 1 point into the notch still counts for its side", {{480, 601}, {799, 850}}, {0, 0}},
        {"2 points in is straddling and counts for neither", {{480, 602}}, {600, 600}},
        {"a range over the notch counts for neither side", {{550, 850}}, {600, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuBarSpace::freeWidth(600, 800, 0, 1400, c.occupied), c.free) << c.name;
}

TEST(NotchGeometry, TheNotchIs190WideAndAsTallAsTheTopPanelButAtLeast24)
{
    EXPECT_EQ(NotchGeometry::notchSize(QRect(0, 0, 1280, 800), QRect(0, 30, 1280, 770)), QSizeF(190, 30));
    EXPECT_EQ(NotchGeometry::notchSize(QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 760)), QSizeF(190, 24))
        << "panel at the bottom";
    EXPECT_EQ(NotchGeometry::notchSize(QRect(1280, 0, 1920, 1080), QRect(1280, 12, 1920, 1068)), QSizeF(190, 24));
}

TEST(NotchGeometry, WingsWhenTheyFitBesideTheNotchElseAChinThatKeepsThePreviousWing)
{
    const QRect wide(0, 0, 1440, 900);
    EXPECT_EQ(NotchGeometry::islandLayout(NotchGeometry::LiveActivity::meeting, 190, wide, {}, std::nullopt, 0),
        (NotchGeometry::Island {46, false}));
    EXPECT_EQ(
        NotchGeometry::islandLayout(NotchGeometry::LiveActivity::countdown, 190, wide, {}, std::nullopt, 0).wing, 40);
    EXPECT_EQ(
        NotchGeometry::islandLayout(NotchGeometry::LiveActivity::breakNudge, 190, wide, {}, std::nullopt, 0).wing, 24);
    EXPECT_EQ(NotchGeometry::islandLayout(NotchGeometry::LiveActivity::music, 190, wide, {}, std::nullopt, 0).wing, 32);
    // 625…815 is the notch: an item at 860 leaves 45, under 46 + 6.
    EXPECT_EQ(
        NotchGeometry::islandLayout(NotchGeometry::LiveActivity::meeting, 190, wide, {{860, 900}}, std::nullopt, 32),
        (NotchGeometry::Island {32, true}));
    EXPECT_EQ(
        NotchGeometry::islandLayout(NotchGeometry::LiveActivity::breakNudge, 190, wide, {{860, 900}}, std::nullopt, 32),
        (NotchGeometry::Island {24, false}));
    // Menus ending left of the screen are on another display: they take no room here.
    const QRect second(1440, 0, 1440, 900);
    EXPECT_FALSE(NotchGeometry::islandLayout(NotchGeometry::LiveActivity::meeting, 190, second, {}, 700.0, 0).chin);
    EXPECT_TRUE(NotchGeometry::islandLayout(NotchGeometry::LiveActivity::meeting, 190, second, {}, 2030.0, 0).chin)
        << "menus reach to 35 points of the notch";
}

TEST(NotchGeometry, ThePanelSitsAtTheTopCentreOnAWholePixel)
{
    EXPECT_EQ(NotchGeometry::panelFrame(QRect(0, 0, 1440, 900), QSizeF(190, 28)), QRect(625, 0, 190, 28));
    const QRect odd = NotchGeometry::panelFrame(QRect(0, 0, 1440, 900), QSizeF(211, 52));
    EXPECT_EQ(odd, QRect(615, 0, 211, 52)) << "614.5 rounds to a whole pixel";
    EXPECT_EQ(NotchGeometry::panelFrame(QRect(1440, 100, 1920, 1080), QSizeF(780, 346)), QRect(2010, 100, 780, 346));
}

TEST(NotchGeometry, ConversionsToWholeUnitsSurviveNonFiniteAndHugeValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(NotchGeometry::pixels(nan), 0);
    EXPECT_EQ(NotchGeometry::pixels(inf), 0);
    EXPECT_EQ(NotchGeometry::pixels(1e300), 1000000);
    EXPECT_EQ(NotchGeometry::pixels(-1e300), -1000000);
    EXPECT_EQ(NotchGeometry::pixels(2.5), 3);
    EXPECT_EQ(NotchGeometry::milliseconds(nan), 0);
    EXPECT_EQ(NotchGeometry::milliseconds(-3), 0);
    EXPECT_EQ(NotchGeometry::milliseconds(1e300), 86400000);
    EXPECT_EQ(NotchGeometry::milliseconds(0.12), 120);
    EXPECT_EQ(NotchGeometry::panelFrame(QRect(0, 0, 1440, 900), QSizeF(nan, inf)), QRect(720, 0, 0, 0));
}

TEST(NotchGeometry, PlacementIsOffPastOnePointAndTheServerPastTwo)
{
    const QRect expected(625, 0, 190, 28);
    EXPECT_FALSE(NotchGeometry::placementOff(QRect(626, 1, 190, 28), expected, true));
    EXPECT_TRUE(NotchGeometry::placementOff(QRect(625, 2, 190, 28), expected, true));
    EXPECT_TRUE(NotchGeometry::placementOff(QRect(628, 0, 190, 28), expected, false));
    EXPECT_TRUE(NotchGeometry::placementOff(QRect(615, 0, 210, 28), expected, true)) << "closed: the size counts too";
    EXPECT_FALSE(NotchGeometry::placementOff(QRect(615, 0, 210, 28), expected, false))
        << "open: a kept larger frame is fine";
    EXPECT_FALSE(NotchGeometry::serverBoundsDiffer(expected, QRect(627, 2, 192, 26)));
    EXPECT_TRUE(NotchGeometry::serverBoundsDiffer(expected, QRect(625, 3, 190, 28)));
}
