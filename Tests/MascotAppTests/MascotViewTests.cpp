// The mascot as its view draws it from the state, with this build's art: where the creature, the
// hands and the emote sit, the live face's mouth and bars, when the frame clock runs, and a sheet
// of every face for people to look at.
#include "Observation/Observation.h"
#include "Ostrel/Features/Mascot/MascotState.h"
#include "Ostrel/Features/Mascot/MascotView.h"
#include "OstrelCore/Mascot/MascotRules.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"
#include "ViewKit/ViewHost.h"

#include "Support/RepaintDirtyArea.h"

#include "MascotGallery.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace viewkit;
using testsupport::repaintDirtyArea;

namespace {

constexpr double notchHeight = 32;
constexpr double s = 0.48;

class MascotViewTest : public testing::Test {
protected:
    MascotViewTest()
    {
        mascottest::useBuiltArt();
        state.shown = true;
    }
    // The panel's content as the controller hosts it: 220 points wide, notch + 96 high.
    Rendering draw(double scale = 1)
    {
        return render(View(MascotView {state, notchHeight}),
            RenderOptions {QSizeF(220, notchHeight + 96 + state.hangOffset.untracked()), scale});
    }
    static const Element* labelled(const Rendering& r, const QString& label)
    {
        return r.root().find([&label](const Element& e) { return e.info->accessibilityLabel == label; });
    }
    static int count(const Element& root, const QString& label)
    {
        int n = 0;
        root.find([&](const Element& e) {
            n += e.info->accessibilityLabel == label;
            return false;
        });
        return n;
    }

    MascotState state;
};

// The whole host drawn on a clear window of `size` at `scale`.
QImage drawing(ViewHost& host, QSizeF size, double scale)
{
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    host.paint(painter);
    return image;
}

} // namespace

TEST_F(MascotViewTest, AFreshStateIsHiddenNeutralAndStill)
{
    const MascotState fresh;
    EXPECT_FALSE(fresh.shown.untracked());
    EXPECT_EQ(fresh.expression.untracked(), MascotExpression::neutral);
    EXPECT_EQ(fresh.look.untracked(), QPointF(0, 0));
    EXPECT_FALSE(fresh.blinking.untracked());
    EXPECT_EQ(fresh.level.untracked(), 0.f);
    EXPECT_EQ(fresh.emote.untracked(), std::nullopt);
    EXPECT_EQ(fresh.bubble.untracked(), std::nullopt);
    EXPECT_EQ(fresh.hangOffset.untracked(), 0);
    EXPECT_EQ(fresh.size.untracked(), MascotSize::normal);
    EXPECT_FALSE(fresh.waving.untracked() || fresh.tickled.untracked());

    // An equal write tells nobody, so a face set again replays nothing.
    int told = 0;
    Observation watch = withObservationTracking(
        [&] {
            (void)state.expression();
            (void)state.bubble();
        },
        [&] { ++told; });
    state.expression = MascotExpression::neutral;
    state.bubble = std::nullopt;
    EXPECT_EQ(told, 0);
    state.expression = MascotExpression::happy;
    EXPECT_EQ(told, 1);
}

TEST_F(MascotViewTest, ShownTheBodyHangsBelowTheNotchAndHiddenItSitsAboveWithoutHandsOrEmote)
{
    state.emote = QStringLiteral("👋");
    for (const bool shown : {true, false}) {
        state.shown = shown;
        const Rendering r = draw();
        const Element* creature = labelled(r, QStringLiteral("Mascot"));
        ASSERT_NE(creature, nullptr);
        // The canvas's top is `drop` above the hanging point, the notch's lower edge.
        EXPECT_NEAR(creature->frame().top(), notchHeight - (shown ? 36.16 : 107.44), 1.5) << shown;
        EXPECT_NEAR(creature->frame().center().x(), 110, 0.5);
        const Element* left = labelled(r, QStringLiteral("Left hand"));
        ASSERT_NE(left, nullptr);
        EXPECT_NEAR(left->frame().center().x(), 110 - (78.72 / 2 - 6), 0.5);
        EXPECT_LT(left->frame().top(), notchHeight) << "the hands straddle the notch's edge";
        EXPECT_GT(left->frame().bottom(), notchHeight);
        EXPECT_EQ(labelled(r, QStringLiteral("Emote")) != nullptr, shown) << shown;
        EXPECT_EQ(MascotView::clockRuns(state), shown);
    }
}

TEST_F(MascotViewTest, TheLiveFaceTalksAboveLevelFiveHundredthsAndListeningShowsTheBars)
{
    struct Case {
        MascotExpression face;
        float level;
        bool talks;
        int bars;
    };
    for (const Case& c : {Case {MascotExpression::neutral, 0.05f, false, 0},
             {MascotExpression::neutral, 0.051f, true, 0}, {MascotExpression::listening, 0.6f, true, 2},
             {MascotExpression::listening, 0, false, 2}, {MascotExpression::happy, 0.9f, false, 0}}) {
        state.expression = c.face;
        state.level = c.level;
        const Rendering r = draw();
        const Element* mouth = labelled(r, QStringLiteral("Talking mouth"));
        EXPECT_EQ(mouth != nullptr, c.talks) << toString(c.face).toStdString() << " " << c.level;
        if (mouth && c.level < 0.1f) {
            EXPECT_NEAR(mouth->frame().width(), 17 * s, 0.01);
            EXPECT_NEAR(mouth->frame().height(), (0.051 * 14 + 6) * s, 0.01);
        }
        EXPECT_EQ(count(r.root(), QStringLiteral("Sound bars")), c.bars) << toString(c.face).toStdString();
    }
}

TEST_F(MascotViewTest, TheClockRestsWithTheTinyMascotUnlessItWavesOrIsTickled)
{
    struct Case {
        bool shown;
        MascotSize size;
        bool waving, tickled, runs;
    };
    for (const Case& c : {Case {false, MascotSize::normal, false, false, false},
             {true, MascotSize::tiny, false, false, false}, {true, MascotSize::tiny, true, false, true},
             {true, MascotSize::tiny, false, true, true}, {true, MascotSize::small, false, false, true}}) {
        state.shown = c.shown;
        state.size = c.size;
        state.waving = c.waving;
        state.tickled = c.tickled;
        state.expression = MascotExpression::happy;
        EXPECT_EQ(MascotView::clockRuns(state), c.runs);
        const MascotView::Idle idle = MascotView::idle(state, 0.3);
        EXPECT_EQ(idle.lift != 0, c.runs) << "the hop plays only while the clock runs";
    }
    // Idle motions by face, at a moment when each is away from rest.
    state.size = MascotSize::normal;
    state.waving = false;
    state.tickled = false;
    state.expression = MascotExpression::dizzy;
    EXPECT_NEAR(MascotView::idle(state, 0.5).tilt, 6 * std::sin(1.5), 1e-9);
    state.expression = MascotExpression::listening;
    state.level = 1;
    EXPECT_NEAR(MascotView::idle(state, 0.5).squash, 1.04, 1e-6);
}

// The tiny resting mascot's gaze moves a fraction of a pixel a frame along its wandering path, at
// scale 1 and 2. A gaze that moves the face by a step is repainted in just the eyes and the mouth,
// as a fresh drawing would show it; any other gaze draws the picture already shown, so the
// controller, which writes no such gaze, leaves nothing out of date.
TEST_F(MascotViewTest, AtRestTheFaceIsDrawnAnewExactlyWhenTheGazeMovesItByAStep)
{
    state.size = MascotSize::tiny;
    state.expression = MascotExpression::neutral;
    const QSizeF window(220, notchHeight + 96);
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        state.look = QPointF(0, 0);
        ViewHost host {[this] { return View(MascotView {state, notchHeight}); }};
        host.setFrameClock(std::make_shared<ManualFrameClock>());
        host.layout(window);
        ASSERT_FALSE(host.isAnimating());
        QImage shown = drawing(host, window, scale);
        host.takeDirtyArea();
        QPointF drawn = state.look.untracked();
        int steps = 0;
        const int frames = 8 * 12;
        for (int frame = 1; frame <= frames; ++frame) {
            const double t = frame / 8.0;
            const QPointF gaze = MascotRules::stepLook(
                state.look.untracked(), MascotRules::lookTarget({}, QRectF(0, 0, 220, 128), notchHeight, 0, 10, t));
            state.look = gaze;
            ViewHost fresh {[this] { return View(MascotView {state, notchHeight}); }};
            fresh.layout(window);
            const QImage whole = drawing(fresh, window, scale);
            if (!MascotRules::restingFaceMoves(drawn, gaze, 0.4)) {
                EXPECT_EQ(whole, shown) << "frame " << frame;
                continue;
            }
            ++steps;
            drawn = gaze;
            host.updateNow();
            host.layout(window);
            const QImage before = shown;
            const QRectF area = repaintDirtyArea(host, shown);
            EXPECT_NE(shown, before) << "frame " << frame;
            // The creature is the canvas at four tenths.
            EXPECT_LT(area.width() * area.height(), MascotView::canvasWidth * MascotView::canvasHeight * 0.16 / 4)
                << "the eyes and the mouth, not the creature, in frame " << frame;
            EXPECT_EQ(shown, whole) << "frame " << frame;
        }
        EXPECT_GT(steps, 2) << "the eyes still wander";
        EXPECT_LT(steps, frames / 4);
    }
}

TEST_F(MascotViewTest, EachFrameOfABlinkRepaintsJustTheEyesAsAWholeDrawingWould)
{
    state.size = MascotSize::tiny;
    state.expression = MascotExpression::neutral;
    const QSizeF window(220, notchHeight + 96);
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        state.blinking = false;
        ViewHost host {[this] { return View(MascotView {state, notchHeight}); }};
        auto clock = std::make_shared<ManualFrameClock>();
        host.setFrameClock(clock);
        host.layout(window);
        QImage shown = drawing(host, window, scale);
        host.takeDirtyArea();
        for (const bool shut : {true, false}) {
            state.blinking = shut;
            host.updateNow();
            for (int frame = 0;; ++frame) {
                host.layout(window);
                const QRectF area = repaintDirtyArea(host, shown);
                EXPECT_LT(area.width() * area.height(), MascotView::canvasWidth * MascotView::canvasHeight * 0.16 / 4)
                    << "the eyes, not the creature, in frame " << frame << (shut ? " closing" : " opening");
                EXPECT_EQ(shown, drawing(host, window, scale)) << "frame " << frame << (shut ? " closing" : " opening");
                if (!host.isAnimating() || !clock->requestedFrame())
                    break;
                clock->advanceTo(*clock->requestedFrame());
            }
        }
    }
}

TEST_F(MascotViewTest, TheEmoteSitsFurtherOutForLongerTextAndWhileWaving)
{
    struct Case {
        const char* emote;
        bool waving;
        double right;
    };
    for (const Case& c :
        {Case {"👋", false, 14}, {"🎙️", false, 14}, {"@_@", false, 36}, {"stop it 😂", false, 36}, {"👋", true, 44}})
        EXPECT_NEAR(MascotView::emoteOffset(QString::fromUtf8(c.emote), c.waving), 78.72 / 2 + c.right, 1e-9)
            << c.emote;

    state.emote = QStringLiteral("hehe");
    const Rendering r = draw();
    const Element* emote = labelled(r, QStringLiteral("Emote"));
    ASSERT_NE(emote, nullptr);
    EXPECT_NEAR(emote->frame().center().x(), 110 + 78.72 / 2 + 36, 1);
}

TEST_F(MascotViewTest, EveryFaceHasItsArtAndTheSheetShowsThemAll)
{
    for (const MascotExpression e : allMascotExpressions()) {
        if (!drawnLive(e)) {
            EXPECT_TRUE(MascotArt::image(toString(e))) << toString(e).toStdString();
        }
    }
    for (const char* layer : {"plain", "face-body", "face-eye-left", "face-eye-right", "face-mouth"}) {
        const std::optional<QImage> image = MascotArt::image(QString::fromLatin1(layer));
        ASSERT_TRUE(image) << layer;
        EXPECT_EQ(image->size(), QSize(280, 220)) << layer;
    }
    EXPECT_EQ(MascotArt::image(QStringLiteral("no-such-face")), std::nullopt);

    // Each face hanging under a notch on a desktop, six to a row.
    const QSizeF cell(220, notchHeight + 96);
    const int columns = 6;
    const int rows = (mascotExpressionCount + columns - 1) / columns;
    for (const bool light : {true, false}) {
        QImage sheet(
            int(cell.width() * columns * 2), int((cell.height() + 18) * rows * 2), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(light ? QColor(0xC9, 0xD6, 0xE3) : QColor(0x1B, 0x26, 0x36));
        QPainter painter(&sheet);
        painter.scale(2, 2);
        painter.setRenderHint(QPainter::Antialiasing);
        int i = 0;
        for (const MascotExpression e : allMascotExpressions()) {
            state.expression = e;
            state.emote = std::nullopt;
            state.level = e == MascotExpression::listening ? 0.5f : 0;
            const QPointF origin((i % columns) * cell.width(), (i / columns) * (cell.height() + 18));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRoundedRect(QRectF(origin.x() + 110 - 95, origin.y() - 10, 190, notchHeight + 10), 10, 10);
            painter.drawImage(QRectF(origin, cell), draw(2).image);
            painter.setPen(light ? Qt::black : Qt::white);
            painter.drawText(
                QRectF(origin.x(), origin.y() + cell.height(), cell.width(), 18), Qt::AlignCenter, toString(e));
            ++i;
        }
        painter.end();
        const QString file
            = mascottest::galleryPath(QStringLiteral("mascot-faces-%1.png").arg(light ? "light" : "dark"));
        EXPECT_TRUE(sheet.save(file)) << file.toStdString();
    }
}

// The lids ease where the view draws frames of its own. The resting mascot draws only on its 8 Hz
// frames, after a 0.07-s ease would have ended: there a change of the lids is drawn at once, and
// no frame repaints the eyes as they were.
TEST_F(MascotViewTest, TheLidsEaseWhileTheClockRunsAndMoveAtOnceAtRest)
{
    const QSizeF window(220, notchHeight + 96);
    for (const MascotSize size : {MascotSize::tiny, MascotSize::small}) {
        SCOPED_TRACE(size == MascotSize::tiny ? "resting tiny" : "small, its clock running");
        state.size = size;
        state.blinking = false;
        const bool eases = MascotView::clockRuns(state);
        ViewHost host {[this] { return View(MascotView {state, notchHeight}); }};
        auto clock = std::make_shared<ManualFrameClock>();
        host.setFrameClock(clock);
        host.layout(window);
        QImage shown = drawing(host, window, 1);
        host.takeDirtyArea();
        for (const bool shut : {true, false}) {
            state.blinking = shut;
            host.updateNow();
            host.layout(window);
            EXPECT_EQ(host.isAnimating(), eases) << (shut ? "closing" : "opening");
            if (eases) {
                for (int frame = 0; frame < 10 && host.isAnimating() && clock->requestedFrame(); ++frame) {
                    clock->advanceTo(*clock->requestedFrame());
                    host.layout(window);
                }
                continue;
            }
            const QImage before = shown;
            const QRectF area = repaintDirtyArea(host, shown);
            EXPECT_FALSE(area.isEmpty()) << (shut ? "closing" : "opening");
            EXPECT_NE(shown, before) << "a repaint that draws the lids where they were";
            EXPECT_EQ(shown, drawing(host, window, 1)) << (shut ? "closing" : "opening");
        }
    }
}
