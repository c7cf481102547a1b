// The voice panel's pieces: the wave's and the arc's geometry, the reveal's pieces and pace, the
// text buttons' fills, and drawings that stand still when they may not move.
#include "DesignSystemTests/DesignSystemTesting.h"
#include "Support/QStringPrinter.h"

#include "Ostrel/Features/Assistant/GlowArc.h"
#include "Ostrel/Features/Assistant/RevealText.h"
#include "Ostrel/Features/Assistant/RibbonWave.h"
#include "Ostrel/Features/Assistant/VoiceButton.h"
#include "Ostrel/Features/Assistant/VoiceTint.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/Text.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

using namespace ostrel;
using namespace viewkit;
using namespace Qt::StringLiterals;

namespace {

const QSizeF wave(600, 50);

TEST(RibbonWave, TheLevelSetsTheAmplitudeFromAStillFloorToFullAtFiveEighths)
{
    const struct {
        float level;
        double factor;
    } cases[] = {{0, 0.38}, {0.3f, 0.38 + 0.62 * 0.48}, {0.625f, 1}, {1, 1}};
    for (const auto& c : cases) {
        EXPECT_NEAR(RibbonWave::amplitudeFactor(c.level), c.factor, 1e-6) << c.level;
        // Ribbon 1 rises 0.56 H × factor × (0.55 + 0.45 sin 2.3) at t = 0.
        const auto ribbons = RibbonWave::ribbons(wave, c.level, 0);
        EXPECT_NEAR(ribbons[1].height, 0.56 * 50 * c.factor * (0.55 + 0.45 * std::sin(2.3)), 1e-4) << c.level;
    }
}

TEST(RibbonWave, RibbonsAreSampledAcrossTheWidthAroundTheirCentres)
{
    const auto ribbons = RibbonWave::ribbons(wave, 0.5f, 0);
    ASSERT_EQ(int(ribbons.size()), RibbonWave::ribbonCount);
    const double midline = 0.62 * 50;
    for (const auto& ribbon : ribbons) {
        ASSERT_EQ(ribbon.top.size(), RibbonWave::samples);
        ASSERT_EQ(ribbon.bottom.size(), RibbonWave::samples);
        EXPECT_DOUBLE_EQ(ribbon.top.front().x(), 0);
        EXPECT_DOUBLE_EQ(ribbon.top.back().x(), wave.width());
        EXPECT_DOUBLE_EQ(ribbon.midline, midline);
        for (int j = 0; j < RibbonWave::samples; ++j)
            EXPECT_GE(ribbon.bottom[j].y(), midline) << "the belly never rises above the midline";
    }

    // Ribbon 0 at t = 0 is centred mid-width (c = 0.5, w = 0.1): its peak is at sample 45.
    const auto& first = ribbons[0];
    const double height = first.height;
    EXPECT_NEAR(first.depth, 0.25 * height, 1e-9);
    EXPECT_NEAR(first.top[45].y(), midline - height * (1 + 0.18 * std::sin(13.0)), 1e-9);
    EXPECT_NEAR(first.bottom[45].y(), midline + first.depth, 1e-9);
    // Its crest runs only where the envelope exceeds 0.04: |u − 0.5| < 0.1·√ln 25, samples 29 to 61.
    ASSERT_EQ(first.crest.size(), 1u);
    EXPECT_EQ(first.crest[0].size(), 33);
    EXPECT_NEAR(first.crest[0].front().x(), 29.0 / 90 * wave.width(), 1e-9);
    // The outline closes through the top points and back along the bottom ones.
    EXPECT_EQ(first.outline().elementCount(), 2 * RibbonWave::samples + 1);
}

TEST(RibbonWave, SparklesDriftRightWrapAroundAndTwinkle)
{
    const struct {
        double t;
        double x; // sparkle 0, as a fraction of the width
        double opacity; // sparkle 0
    } cases[] = {
        {0, 0.5, 0.65 * 0.25}, {25, 0.8, 0.65 * (0.25 + 0.75 * std::max(std::sin(55.0), 0.0))},
        {50, 0.1, 0.65 * (0.25 + 0.75 * std::max(std::sin(110.0), 0.0))}, // past the right edge
    };
    for (const auto& c : cases) {
        const auto sparkles = RibbonWave::sparkles(wave, c.t);
        ASSERT_EQ(int(sparkles.size()), RibbonWave::sparkleCount);
        EXPECT_NEAR(sparkles[0].centre.x(), c.x * wave.width(), 1e-6) << c.t;
        EXPECT_NEAR(sparkles[0].centre.y(), 0.62 * 50 - 0.55 * 50, 1e-9) << c.t;
        EXPECT_NEAR(sparkles[0].opacity, c.opacity, 1e-9) << c.t;
        for (const auto& sparkle : sparkles) {
            EXPECT_GE(sparkle.centre.x(), 0);
            EXPECT_LT(sparkle.centre.x(), wave.width());
        }
    }
    EXPECT_DOUBLE_EQ(RibbonWave::sparkles(wave, 0)[2].radius, 0.7 + 0.35 * 2);
}

TEST(GlowArc, TheLowerArcBreathesAndKeepsItsLowestPointAboveTheEdge)
{
    const QSizeF size(560, 40);
    const double quarter = std::numbers::pi / 2 / 2.6; // sin(2.6 t) = 1
    const struct {
        double t;
        double pulse;
    } cases[] = {{0, 0.5}, {quarter, 1}, {3 * quarter, 0}};
    for (const auto& c : cases) {
        const GlowArc::Geometry g = GlowArc::geometry(size, c.t);
        EXPECT_NEAR(g.pulse, c.pulse, 1e-9);
        EXPECT_NEAR(g.radius, 1.15 * 40 * (0.94 + 0.06 * c.pulse), 1e-9);
        const QPainterPath arc = g.arc();
        const QRectF bounds = arc.boundingRect();
        EXPECT_NEAR(bounds.bottom(), size.height() - 2, 0.05) << "lowest point, at 90°";
        EXPECT_NEAR(bounds.center().x(), size.width() / 2, 0.05);
        const double angle = 35 * std::numbers::pi / 180;
        const QPointF start = arc.pointAtPercent(0);
        EXPECT_NEAR(start.x(), g.centre.x() + g.radius * std::cos(angle), 0.05);
        EXPECT_NEAR(start.y(), g.centre.y() + g.radius * std::sin(angle), 0.05);
    }
}

TEST(RevealText, PiecesKeepEverySpaceAndThePacePlaysOutWithinOnePointFourSeconds)
{
    const struct {
        QString text;
        QStringList pieces;
    } cases[] = {
        {u"Hamlet is a play"_s, {u"Hamlet"_s, u"is"_s, u"a"_s, u"play"_s}},
        {u"two  spaces"_s, {u"two"_s, {}, u"spaces"_s}},
        {u" edges "_s, {{}, u"edges"_s, {}}},
        {u"line\nbreak here"_s, {u"line\nbreak"_s, u"here"_s}},
        {u"unbroken"_s, {u"unbroken"_s}},
        {{}, {QString()}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RevealText::pieces(c.text), c.pieces) << c.text.toStdString();
        EXPECT_EQ(RevealText::displayed(c.pieces, 1).string(), c.text) << "hidden words keep their place";
    }
    const struct {
        int pieces;
        double step;
    } paces[] = {{0, 0.06}, {1, 0.06}, {10, 0.06}, {30, 1.4 / 30}, {100, 0.014}};
    for (const auto& p : paces)
        EXPECT_NEAR(RevealText::step(p.pieces), p.step, 1e-12) << p.pieces;
}

// Whether anything is drawn in the left and right halves of `frame`.
std::pair<bool, bool> inkedHalves(const QImage& image, const QRectF& frame)
{
    bool left = false, right = false;
    for (int y = int(frame.top()); y < int(frame.bottom()); ++y)
        for (int x = int(frame.left()); x < int(frame.right()); ++x)
            if (image.pixelColor(x, y).alpha() > 40)
                (x < frame.center().x() ? left : right) = true;
    return {left, right};
}

TEST(RevealText, WordsNotShownYetAreLaidOutButNotDrawn)
{
    const QStringList pieces = RevealText::pieces(u"WWWWWW WWWWWW"_s);
    const auto drawn = [&](int visible) {
        const View text = View(RevealText::displayed(pieces, visible)).foregroundColor(Color::white()).fixedSize();
        const Rendering rendering = test::draw(text, 300, 40);
        return inkedHalves(rendering.image, rendering.root().findText(u"WWWWWW WWWWWW"_s)->frame());
    };
    EXPECT_EQ(drawn(0), std::pair(false, false));
    EXPECT_EQ(drawn(1), std::pair(true, false));
    EXPECT_EQ(drawn(2), std::pair(true, true));
}

TEST(VoiceButton, APressLowersThePrimaryFillAndRaisesTheSecondary)
{
    const struct {
        bool primary;
        bool pressed;
        QColor fill;
    } cases[] = {
        {true, false, VoiceTint::core.opacity(0.85).resolve(ColorScheme::dark)},
        {true, true, VoiceTint::core.opacity(0.6).resolve(ColorScheme::dark)},
        {false, false, QColor(255, 255, 255, qRound(0.08 * 255))},
        {false, true, QColor(255, 255, 255, qRound(0.16 * 255))},
    };
    for (const auto& c : cases) {
        ButtonStyleConfiguration configuration {Text(u"Settings"_s)};
        configuration.isPressed = c.pressed;
        const Rendering rendering = test::draw(VoiceButton {c.primary}(configuration), 200, 40, ColorScheme::dark);
        const Element* face = rendering.root().find([](const Element& e) { return e.info.fill.has_value(); });
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(test::near(face->fillColor(), c.fill, 1)) << c.primary << c.pressed;
        const Element* title = rendering.root().findText(u"Settings"_s);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(
            title->foregroundColor(), (c.primary ? QColor(Qt::white) : VoiceTint::text.resolve(ColorScheme::dark)));
        EXPECT_NEAR(face->frame().height(), title->frame().height() + 9, 0.5) << "4.5 pt above and below";
    }
}

// A drawing on a manual clock: whether it asks for frames.
bool asksForFrames(View drawing, bool reduceMotion)
{
    auto clock = std::make_shared<ManualFrameClock>();
    ViewHost host([drawing] { return drawing; });
    Environment environment;
    environment.reduceMotion = reduceMotion;
    host.setEnvironment(environment);
    host.setFrameClock(clock);
    host.layout(wave);
    return clock->isRunning();
}

TEST(VoicePieces, DrawingsMoveOnlyWhenAskedTo)
{
    EXPECT_TRUE(asksForFrames(RibbonWave {0.4f, true}, false));
    EXPECT_TRUE(asksForFrames(GlowArc {true}, false));
    EXPECT_FALSE(asksForFrames(RibbonWave {0.4f, false}, false));
    EXPECT_FALSE(asksForFrames(GlowArc {false}, false));
}

TEST(VoicePieces, AStillWaveStillFollowsTheLevel)
{
    const auto ink = [](float level) {
        const QImage image = test::draw(RibbonWave {level, false}, wave.width(), wave.height()).image;
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += image.pixelColor(x, y).alpha() > 20;
        return lit;
    };
    const int quiet = ink(0), loud = ink(1);
    EXPECT_GT(quiet, 0) << "ribbons show at silence";
    EXPECT_GT(loud, quiet * 5 / 4);
    EXPECT_EQ(ink(1), loud) << "a still wave is the same picture every time";
}

} // namespace
