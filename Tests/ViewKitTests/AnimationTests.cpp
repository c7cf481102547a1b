// Motion: curves, implicit and explicit animations, transitions, timelines and the frame clock.
#include "Observation/Observable.h"
#include "ViewKit/FrameBeat.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/Image.h"
#include "ViewKit/ReduceMotion.h"
#include "ViewKit/TimelineView.h"
#include "ViewKit/Transaction.h"
#include "ViewKit/Transition.h"
#include "ViewKit/WindowFade.h"
#include "Support/EventLoop.h"
#include "ViewKitTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

using namespace viewkit;
using viewkit::test::box;

namespace {

const Color ink = Color::rgb(0x202124);

// A host on a manual clock, with motion on whatever the desktop says.
struct Stage {
    explicit Stage(std::function<View()> root, QSizeF size = {300, 200})
        : host(std::move(root))
        , size(size)
    {
        host.setEnvironment(Environment {});
        host.setFrameClock(clock);
        host.layout(size);
    }
    // Lets the host take in the changes made so far, then shows the tree at `time`.
    const Element& at(double time)
    {
        host.updateNow();
        host.layout(size);
        clock->advanceTo(time);
        return *host.root();
    }
    QRectF frame(const QString& label) { return viewkit::test::frameOf(host, label); }
    double alphaAt(QPointF point)
    {
        const QImage image = host.render(RenderOptions {size});
        return image.pixelColor(point.toPoint()).alphaF();
    }
    const Element* kind(const QString& name) const { return host.root()->findKind(name); }

    std::shared_ptr<ManualFrameClock> clock = std::make_shared<ManualFrameClock>();
    ViewHost host;
    QSizeF size;
};

} // namespace

TEST(AnimationCurve, SpringsFollowTheirClosedForms)
{
    struct Case {
        Animation animation;
        double omega, zeta;
    };
    const double w = 2 * std::numbers::pi / 0.5;
    const Case cases[] = {
        {Animation::spring(0.5, 0.5), w, 0.5},
        {Animation::spring(0.5, 1.0), w, 1.0},
        {Animation::springWithDuration(0.5, 0.3), w, 0.7},
    };
    for (const Case& c : cases) {
        for (double t : {0.02, 0.1, 0.2, 0.35, 0.6}) {
            double expected;
            if (c.zeta < 1) {
                const double wd = c.omega * std::sqrt(1 - c.zeta * c.zeta);
                expected = 1
                    - std::exp(-c.zeta * c.omega * t) * (std::cos(wd * t) + c.zeta * c.omega / wd * std::sin(wd * t));
            } else {
                expected = 1 - std::exp(-c.omega * t) * (1 + c.omega * t);
            }
            EXPECT_NEAR(c.animation.progress(t), expected, 1e-9) << "zeta " << c.zeta << " t " << t;
        }
        // Settled: within a thousandth of the target from its duration on, and finished there.
        const double settled = c.animation.duration();
        EXPECT_GT(settled, 0.2);
        EXPECT_LT(settled, 3);
        for (double t = settled; t < settled + 1; t += 0.01) {
            EXPECT_NEAR(c.animation.progress(t), 1, 1e-3);
        }
        EXPECT_TRUE(c.animation.isFinished(settled));
        EXPECT_FALSE(c.animation.isFinished(settled / 2));
    }
    // An underdamped spring overshoots; a critically damped one never does.
    EXPECT_GT(Animation::spring(0.5, 0.5).progress(0.3), 1.0);
    for (double t = 0; t < 2; t += 0.01) {
        EXPECT_LE(Animation::spring(0.5, 1.0).progress(t), 1.0);
    }
}

TEST(AnimationCurve, TimingCurvesFollowTheirBezierAndStartAfterTheirDelay)
{
    struct Case {
        Animation animation;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {Animation::easeIn(2), 0.42, 0, 1, 1},
        {Animation::easeOut(2), 0, 0, 0.58, 1},
        {Animation::easeInOut(2), 0.42, 0, 0.58, 1},
    };
    for (const Case& c : cases) {
        // Points of the curve by its parameter: time fraction x(s) must give progress y(s).
        for (double s : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            const auto coordinate = [s](double a, double b) {
                return 3 * (1 - s) * (1 - s) * s * a + 3 * (1 - s) * s * s * b + s * s * s;
            };
            EXPECT_NEAR(c.animation.progress(2 * coordinate(c.x1, c.x2)), coordinate(c.y1, c.y2), 1e-6) << s;
        }
        EXPECT_EQ(c.animation.progress(0), 0);
        EXPECT_EQ(c.animation.progress(2), 1);
        EXPECT_DOUBLE_EQ(c.animation.duration(), 2);
    }
    EXPECT_NEAR(Animation::easeInOut(1).progress(0.5), 0.5, 1e-9);
    EXPECT_LT(Animation::easeIn(1).progress(0.5), 0.5);
    EXPECT_GT(Animation::easeOut(1).progress(0.5), 0.5);
    for (double t : {0.0, 0.25, 0.5, 0.8}) {
        EXPECT_NEAR(Animation::linear(1).progress(t), t, 1e-6);
    }

    const Animation delayed = Animation::linear(1).delay(0.5);
    EXPECT_EQ(delayed.progress(0.4), 0);
    EXPECT_NEAR(delayed.progress(1.0), 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(delayed.duration(), 1.5);
}

TEST(AnimationCurve, RepeatingForeverCyclesAndNeverFinishes)
{
    const Animation back = Animation::linear(1).repeatForever(true);
    const Animation again = Animation::linear(1).repeatForever(false);
    EXPECT_NEAR(back.progress(0.25), 0.25, 1e-6);
    EXPECT_NEAR(back.progress(1.25), 0.75, 1e-6); // on its way back
    EXPECT_NEAR(back.progress(2.25), 0.25, 1e-6);
    EXPECT_NEAR(again.progress(1.25), 0.25, 1e-6); // starts over
    EXPECT_FALSE(back.isFinished(1e6));
    EXPECT_TRUE(std::isinf(again.duration()));
}

namespace {

struct Model {
    Observable<bool> on {false};
    Observable<bool> shown {true};
};

// A bar that grows and brightens when the model is on.
View bar(const Model& m)
{
    const bool on = m.on();
    return Rectangle()
        .fill(ink)
        .frame(on ? 200 : 100, 40)
        .opacity(on ? 1 : 0.2)
        .accessibilityLabel(QStringLiteral("bar"));
}

} // namespace

TEST(ImplicitAnimation, InterpolatesFrameAndOpacityBetweenTwoTrees)
{
    Model m;
    Stage stage([&] { return bar(m).animation(Animation::linear(1), m.on()); });
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(100, 80, 100, 40));
    EXPECT_FALSE(stage.clock->isRunning());

    m.on = true;
    stage.at(0);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(100, 80, 100, 40)) << "starts where it was";
    EXPECT_TRUE(stage.clock->isRunning());

    stage.at(0.5);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(75, 80, 150, 40));
    EXPECT_NEAR(stage.kind(QStringLiteral("opacity"))->animatableData()[0], 0.6, 1e-6);
    EXPECT_NEAR(stage.alphaAt({150, 100}), 0.6, 0.01) << "drawn at the presented opacity";

    stage.at(1.0);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(50, 80, 200, 40));
    EXPECT_NEAR(stage.alphaAt({150, 100}), 1, 0.01);
    EXPECT_FALSE(stage.clock->isRunning()) << "nothing moves any more";
    EXPECT_FALSE(stage.host.isAnimating());
}

TEST(ImplicitAnimation, AViewWhoseWindowGrowsAboutItKeepsWhatItShowsInPlaceAndAnimatesOnFromThere)
{
    // A panel at the top centre of the screen: the window is as wide as the bar, and widens
    // about its centre (its left edge moves left) as the bar grows.
    Model m;
    const auto panel = [&] {
        return bar(m)
            .animation(Animation::linear(1), m.on())
            .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top});
    };
    Stage stage(panel, {100, 40});
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(0, 0, 100, 40));

    m.on = true;
    stage.size = {200, 40};
    stage.host.keepShownInPlace(QPointF(-50, 0));
    stage.at(0);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(50, 0, 100, 40)) << "where it was on the screen";
    stage.at(0.5);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(25, 0, 150, 40)) << "growing from its centre";
    stage.at(1);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(0, 0, 200, 40));

    // It shrinks in the wide window, which then narrows about it: on the screen nothing moves.
    m.on = false;
    stage.at(1);
    stage.at(2);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(50, 0, 100, 40));
    stage.size = {100, 40};
    stage.host.keepShownInPlace(QPointF(50, 0));
    stage.at(2.1);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")), QRectF(0, 0, 100, 40));
    EXPECT_FALSE(stage.host.isAnimating());
}

// Collects the areas a widget is asked to paint.
struct PaintedAreas : QObject {
    std::vector<QRect> rects;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST(ImplicitAnimation, AHostingViewShowsEveryFrameItsClockDelivers)
{
    Model m;
    HostingView view([&] { return bar(m).animation(Animation::linear(1), m.on()); });
    auto clock = std::make_shared<ManualFrameClock>();
    view.host().setEnvironment(Environment {});
    view.host().setFrameClock(clock);
    view.resize(300, 200);
    view.show();
    const QImage before = view.grab().toImage();

    m.on = true;
    QCoreApplication::processEvents();
    EXPECT_TRUE(clock->isRunning());
    PaintedAreas painted;
    view.installEventFilter(&painted);
    clock->advanceTo(0.5);
    EXPECT_FALSE(painted.rects.empty()) << "drawn as the frame is delivered, not in a later turn of the loop";
    EXPECT_NEAR(view.root().findAccessibilityLabel(QStringLiteral("bar"))->frame().width(), 150, 1e-6);
    const QImage midway = view.grab().toImage();
    clock->advanceTo(1);
    EXPECT_FALSE(clock->isRunning());
    const QImage after = view.grab().toImage();
    EXPECT_NE(midway, before);
    EXPECT_NE(midway, after);
}

TEST(ImplicitAnimation, FramesOnScreenRepaintTheViewAndStopWithTheMotion)
{
    Model m;
    HostingView view([&] { return bar(m).animation(Animation::linear(0.25), m.on()); });
    view.host().setEnvironment(Environment {});
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.windowHandle() && view.windowHandle()->isExposed(); }));
    ASSERT_TRUE(waitUntil([&] { return !view.host().frameClock().isRunning(); }));
    PaintedAreas painted;
    view.installEventFilter(&painted);

    m.on = true;
    ASSERT_TRUE(waitUntil([&] { return view.host().isAnimating(); }));
    std::vector<double> widths;
    ASSERT_TRUE(waitUntil([&] {
        widths.push_back(view.root().findAccessibilityLabel(QStringLiteral("bar"))->frame().width());
        return !view.host().isAnimating();
    }));
    EXPECT_NEAR(widths.back(), 200, 1e-6);
    EXPECT_TRUE(std::any_of(widths.begin(), widths.end(), [](double w) { return w > 100.5 && w < 199.5; }))
        << "seen midway";
    // The frames the animation showed were drawn on screen.
    EXPECT_GE(painted.rects.size(), 2u);
    EXPECT_FALSE(view.host().frameClock().isRunning()) << "nothing moves, so no frame is asked for";
    const std::size_t settled = painted.rects.size();
    runFor(100);
    EXPECT_EQ(painted.rects.size(), settled) << "a tree that does not change asks for no repaint";
}

TEST(ImplicitAnimation, FramesOnScreenComeNoFasterThanTheViewsAskAndRepaintOnlyWhatChanged)
{
    // A load that slows the loop only makes fewer frames: the bounds are on the most there may be.
    struct Case {
        const char* name;
        double rate; // frames a second the views ask for
        std::function<View(Model&, int&)> root;
    };
    const Case cases[] = {
        {"a 30 fps timeline", 30,
            [](Model&, int& frames) {
                return TimelineView(TimelineSchedule::animation(1.0 / 30), [&frames](const TimelineContext& context) {
                    ++frames;
                    return Text(context.date.toString(QStringLiteral("ss.zzz")));
                });
            }},
        {"an animation", 60, [](Model& m, int&) { return bar(m).animation(Animation::linear(10), m.on()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        int frames = 0;
        HostingView view([&] { return c.root(m, frames); });
        view.host().setEnvironment(Environment {});
        view.resize(300, 200);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return view.windowHandle() && view.windowHandle()->isExposed(); }));
        PaintedAreas painted;
        view.installEventFilter(&painted);
        m.on = true;
        const int framesBefore = frames;
        QElapsedTimer watch;
        watch.start();
        runFor(600);
        const double seconds = double(watch.elapsed()) / 1000;
        const double repaints = double(painted.rects.size());
        EXPECT_LE(repaints, seconds * c.rate + 2) << "no frame before its time";
        if (c.rate == 30) {
            EXPECT_LE(repaints, frames - framesBefore + 1) << "every repaint draws a frame";
            // The timeline's text alone changes: the frames repaint it, not the window.
            ASSERT_FALSE(painted.rects.empty());
            for (const QRect& rect : painted.rects) {
                EXPECT_LT(rect.width() * rect.height(), 300 * 200 / 4) << rect.width() << "x" << rect.height();
            }
        }
    }
}

TEST(ImplicitAnimation, OnlyChangesOfItsValueAnimate)
{
    // The same change with no animation, or with the animation on an unchanged value, is immediate.
    Model m;
    Observable<int> unrelated {0};
    Stage stage([&] {
        const bool on = m.on();
        return Rectangle()
            .frame(on ? 200 : 100, 40)
            .accessibilityLabel(QStringLiteral("bar"))
            .animation(Animation::linear(1), unrelated());
    });
    m.on = true;
    stage.at(0);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")).width(), 200);
    EXPECT_FALSE(stage.clock->isRunning());

    // An animation of none on the value makes even a transaction's change immediate.
    Model n;
    Stage unanimated([&] { return bar(n).animation(std::nullopt, n.on()); });
    withAnimation(Animation::linear(1), [&] { n.on = true; });
    unanimated.at(0.5);
    EXPECT_EQ(unanimated.frame(QStringLiteral("bar")).width(), 200);
}

TEST(ExplicitAnimation, ATransactionAnimatesWhatItsChangesChange)
{
    Model m;
    Stage stage([&] { return bar(m).offset(m.shown() ? 0 : 40, 0); });

    withAnimation(Animation::easeInOut(1), [&] { m.shown = false; });
    stage.at(0.5);
    EXPECT_NEAR(stage.frame(QStringLiteral("bar")).x(), 120, 1e-6) << "half way along an ease-in-out";
    stage.at(1);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")).x(), 140);

    // Outside a transaction the same kind of change is immediate.
    m.shown = true;
    stage.at(1.5);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")).x(), 100);
    EXPECT_FALSE(stage.clock->isRunning());
}

TEST(ExplicitAnimation, FramesComeNoCloserThanTheHostsFrameInterval)
{
    struct Case {
        std::optional<double> interval; // none: the host's own
        double spacing;
    };
    for (const Case& c : {Case {std::nullopt, 1.0 / 60}, Case {1.0 / 30, 1.0 / 30}, Case {0.1, 0.1}}) {
        Model m;
        Stage stage([&] { return bar(m); });
        if (c.interval)
            stage.host.setFrameInterval(*c.interval);
        withAnimation(Animation::linear(1), [&] { m.on = true; });
        stage.at(0.2);
        ASSERT_TRUE(stage.clock->requestedFrame().has_value());
        EXPECT_NEAR(*stage.clock->requestedFrame(), 0.2 + c.spacing, 1e-9) << c.spacing;
        stage.clock->advanceTo(0.2 + c.spacing);
        EXPECT_NEAR(*stage.clock->requestedFrame(), 0.2 + 2 * c.spacing, 1e-9) << "and on at the same pace";
    }
}

TEST(ExplicitAnimation, AnInterruptingChangeStartsFromWhatIsShown)
{
    Model m;
    Stage stage([&] { return bar(m); });
    withAnimation(Animation::linear(1), [&] { m.on = true; });
    stage.at(0.5);
    ASSERT_NEAR(stage.frame(QStringLiteral("bar")).width(), 150, 1e-6);

    withAnimation(Animation::linear(1), [&] { m.on = false; });
    stage.at(0.5);
    EXPECT_NEAR(stage.frame(QStringLiteral("bar")).width(), 150, 1e-6) << "no jump back to where it started";
    stage.at(1.0);
    EXPECT_NEAR(stage.frame(QStringLiteral("bar")).width(), 125, 1e-6);

    // A spring with a blend duration eases out of the interrupted motion instead.
    withAnimation(Animation::spring(0.5, 1, 0.4), [&] { m.on = true; });
    stage.at(1.0);
    EXPECT_NEAR(stage.frame(QStringLiteral("bar")).width(), 125, 1e-6);
    stage.at(1.02);
    EXPECT_LT(stage.frame(QStringLiteral("bar")).width(), 125) << "still carried by the interrupted motion";
    stage.at(4);
    EXPECT_NEAR(stage.frame(QStringLiteral("bar")).width(), 200, 1e-6);
}

TEST(ExplicitAnimation, AChangeWithoutAnimationLandsWhileTheRunningOnePlaysOut)
{
    // A view moving under a transaction is moved again at once (as a timeline redrawing it
    // would): the jump lands immediately and the remaining motion still plays on top of it.
    Model m;
    Observable<double> nudge {0};
    Stage stage([&] { return bar(m).offset(nudge() + (m.shown() ? 0 : 40), 0); });
    withAnimation(Animation::linear(1), [&] { m.shown = false; });
    stage.at(0.5);
    ASSERT_NEAR(stage.frame(QStringLiteral("bar")).x(), 120, 1e-6);
    nudge = 10;
    stage.at(0.5);
    EXPECT_NEAR(stage.frame(QStringLiteral("bar")).x(), 130, 1e-6);
    EXPECT_TRUE(stage.clock->isRunning());
    stage.at(0.75);
    EXPECT_NEAR(stage.frame(QStringLiteral("bar")).x(), 140, 1e-6);
    stage.at(1);
    EXPECT_NEAR(stage.frame(QStringLiteral("bar")).x(), 150, 1e-6);
    EXPECT_FALSE(stage.clock->isRunning());
}

namespace {

View withBadge(const Model& m, const Transition& transition)
{
    return HStack(10,
        {box(QStringLiteral("a"), 40, 40),
            m.shown()
                ? Rectangle().fill(ink).frame(40, 40).accessibilityLabel(QStringLiteral("b")).transition(transition)
                : EmptyView()});
}

} // namespace

TEST(Transition, InsertionStartsFromItsEffectAndRemovalStaysDrawnUntilItEnds)
{
    Model m;
    m.shown = false;
    const Transition transition = Transition::scale(0.5).combined(Transition::opacity());
    Stage stage([&] { return withBadge(m, transition); });

    withAnimation(Animation::linear(1), [&] { m.shown = true; });
    stage.at(0);
    const std::vector<double> start = stage.kind(QStringLiteral("transition"))->animatableData();
    EXPECT_EQ(start, transition.insertion.data()) << "inserted at its transition's values";
    EXPECT_EQ(stage.alphaAt(stage.frame(QStringLiteral("b")).center()), 0);
    stage.at(0.5);
    const TransitionEffect half
        = TransitionEffect::fromData(stage.kind(QStringLiteral("transition"))->animatableData(), UnitPoint::center);
    EXPECT_NEAR(half.opacity, 0.5, 1e-6);
    EXPECT_NEAR(half.scale, 0.75, 1e-6);
    stage.at(1);
    EXPECT_EQ(stage.kind(QStringLiteral("transition"))->animatableData(), TransitionEffect().data());
    const QPointF where = stage.frame(QStringLiteral("b")).center();
    EXPECT_NEAR(stage.alphaAt(where), 1, 0.01);

    withAnimation(Animation::linear(1), [&] { m.shown = false; });
    stage.at(1.5);
    EXPECT_EQ(stage.host.root()->findAccessibilityLabel(QStringLiteral("b")), nullptr) << "gone from the tree";
    EXPECT_NEAR(stage.alphaAt(where), 0.5, 0.02) << "yet still drawn, half faded";
    EXPECT_TRUE(stage.clock->isRunning());
    stage.at(2);
    EXPECT_EQ(stage.alphaAt(where), 0);
    EXPECT_FALSE(stage.clock->isRunning());
}

TEST(Transition, BuiltInEffectsAndTheirCombinations)
{
    struct Case {
        const char* name;
        Transition transition;
        TransitionEffect insertion, removal;
    };
    const Case cases[] = {
        {"opacity", Transition::opacity(), {.opacity = 0}, {.opacity = 0}},
        {"scale", Transition::scale(0.2, UnitPoint::top), {.scale = 0.2, .anchor = UnitPoint::top},
            {.scale = 0.2, .anchor = UnitPoint::top}},
        {"offset", Transition::offset(0, -20), {.y = -20}, {.y = -20}},
        {"move", Transition::move(Edge::bottom), {.unitY = 1}, {.unitY = 1}},
        {"blur", Transition::blur(8), {.blur = 8}, {.blur = 8}},
        {"combined", Transition::opacity().combined(Transition::blur(4)), {.opacity = 0, .blur = 4},
            {.opacity = 0, .blur = 4}},
        {"asymmetric", Transition::asymmetric(Transition::move(Edge::top), Transition::opacity()), {.unitY = -1},
            {.opacity = 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.transition.insertion.data(), c.insertion.data()) << c.name;
        EXPECT_EQ(c.transition.removal.data(), c.removal.data()) << c.name;
    }
}

TEST(Transition, ASideWithItsOwnAnimationMovesWithItEvenInAPlainChange)
{
    // A pop in (faded, 94 % about the top, blurred and 8 pt higher, on a delayed spring) and
    // a quick fade out.
    const Animation in = Animation::spring(0.42, 0.78).delay(0.05);
    const Transition pop = Transition::asymmetric(
        Transition::modifier({.opacity = 0, .scale = 0.94, .anchor = UnitPoint::top, .y = -8, .blur = 8}).animation(in),
        Transition::opacity().animation(Animation::easeOut(0.12)));
    Model m;
    m.shown = false;
    Stage stage([&] { return withBadge(m, pop); });

    m.shown = true; // no transaction
    stage.at(0.04);
    EXPECT_EQ(stage.kind(QStringLiteral("transition"))->animatableData(), pop.insertion.data()) << "still in its delay";
    stage.at(0.2);
    const TransitionEffect e
        = TransitionEffect::fromData(stage.kind(QStringLiteral("transition"))->animatableData(), UnitPoint::top);
    const double p = in.progress(0.2);
    EXPECT_NEAR(e.opacity, p, 1e-9);
    EXPECT_NEAR(e.scale, 0.94 + 0.06 * p, 1e-9);
    EXPECT_NEAR(e.blur, 8 * (1 - p), 1e-9);
    EXPECT_NEAR(e.y, -8 * (1 - p), 1e-9);
    stage.at(0.05 + in.duration());
    EXPECT_FALSE(stage.clock->isRunning());

    const QPointF where = stage.frame(QStringLiteral("b")).center();
    stage.clock->advanceTo(3);
    m.shown = false;
    stage.at(3 + 0.06);
    EXPECT_GT(stage.alphaAt(where), 0);
    stage.at(3 + 0.12);
    EXPECT_EQ(stage.alphaAt(where), 0);
    EXPECT_FALSE(stage.clock->isRunning());
}

TEST(Transition, ANewIdReplacesTheViewThroughItsTransition)
{
    Observable<int> generation {1};
    Stage stage([&] {
        return Rectangle().fill(ink).frame(40, 40).transition(Transition::opacity()).id(QString::number(generation()));
    });
    withAnimation(Animation::linear(1), [&] { generation = 2; });
    stage.at(0.25);
    // The new view fades in over the old one, which fades out.
    EXPECT_NEAR(stage.kind(QStringLiteral("transition"))->animatableData()[0], 0.25, 1e-6);
    EXPECT_NEAR(stage.alphaAt({150, 100}), 0.25 + 0.75 * (1 - 0.25), 0.02);
    stage.at(1);
    EXPECT_FALSE(stage.clock->isRunning());
}

TEST(RepeatForever, StopsWhenTheViewGoesAwayOrItsValueChangesWithoutAnimation)
{
    for (const bool removeView : {true, false}) {
        Model m;
        Observable<bool> pulsing {false};
        Stage stage([&] {
            const bool on = pulsing();
            const std::optional<Animation> pulse
                = on ? std::optional(Animation::linear(0.5).repeatForever()) : std::nullopt;
            return m.shown() ? Circle().fill(ink).frame(20, 20).opacity(on ? 1 : 0.3).animation(pulse, on)
                             : EmptyView();
        });
        pulsing = true;
        stage.at(0);
        for (int frame = 1; frame < 50; ++frame) {
            stage.at(frame * 0.1);
            ASSERT_TRUE(stage.clock->isRunning()) << frame;
        }
        // At 4.9 s, the tenth half-second cycle: on its way back, 0.4 s into it.
        EXPECT_NEAR(stage.kind(QStringLiteral("opacity"))->animatableData()[0], 0.3 + 0.7 * 0.2, 1e-6);

        (removeView ? m.shown : pulsing) = false;
        stage.at(5);
        EXPECT_FALSE(stage.clock->isRunning()) << removeView;
        EXPECT_FALSE(stage.host.isAnimating());
        if (!removeView) {
            EXPECT_EQ(stage.kind(QStringLiteral("opacity"))->animatableData()[0], 0.3);
        }
    }
}

TEST(ReduceMotion, EveryChangeIsImmediate)
{
    // Implicit, explicit and transition-driven changes alike.
    Model m;
    m.shown = false;
    Stage stage([&] {
        return VStack(0, {bar(m).animation(Animation::linear(1), m.on()), withBadge(m, Transition::opacity())});
    });
    Environment reduced;
    reduced.reduceMotion = true;
    stage.host.setEnvironment(reduced);
    stage.at(0);

    withAnimation(Animation::linear(1), [&] {
        m.on = true;
        m.shown = true;
    });
    stage.at(0.1);
    EXPECT_EQ(stage.frame(QStringLiteral("bar")).width(), 200);
    EXPECT_EQ(stage.kind(QStringLiteral("opacity"))->animatableData()[0], 1);
    EXPECT_EQ(stage.kind(QStringLiteral("transition"))->animatableData(), TransitionEffect().data());
    EXPECT_FALSE(stage.clock->isRunning());

    withAnimation(Animation::linear(1), [&] { m.shown = false; });
    const QPointF where = stage.frame(QStringLiteral("b")).center();
    stage.at(0.2);
    EXPECT_EQ(stage.alphaAt(where), 0) << "removed at once";
}

TEST(ReduceMotion, HostsStartWithTheDesktopsSettingAndFollowItsChanges)
{
    struct Restore {
        ~Restore() { setDesktopReducesMotion(false); }
    } restore;
    ViewHost before([] { return EmptyView(); });
    EXPECT_FALSE(before.layout({10, 10}).environment().reduceMotion);
    setDesktopReducesMotion(true);
    ViewHost after([] { return EmptyView(); });
    EXPECT_TRUE(after.layout({10, 10}).environment().reduceMotion) << "a host starts with the desktop's setting";
    EXPECT_TRUE(waitUntil([&] {
        return before.layout({10, 10}).environment().reduceMotion;
    })) << "a running host follows the change";

    // A view that animates while motion is allowed stops asking for frames when the desktop
    // asks for less, and goes on again when it allows more.
    Model m;
    Stage stage([&] { return bar(m).animation(Animation::linear(1), m.on()); });
    stage.at(0);
    setDesktopReducesMotion(false);
    ASSERT_TRUE(waitUntil([&] { return !stage.host.layout(stage.size).environment().reduceMotion; }));
    m.on = true;
    stage.at(0.1);
    EXPECT_TRUE(stage.clock->isRunning()) << "animates while motion is allowed";
    stage.at(2);
    setDesktopReducesMotion(true);
    ASSERT_TRUE(waitUntil([&] { return stage.host.layout(stage.size).environment().reduceMotion; }));
    m.on = false;
    stage.at(2.1);
    EXPECT_FALSE(stage.clock->isRunning()) << "changes at once when the desktop asks for less motion";
}

TEST(FrameClock, AnIdleHostAsksForNoFrames)
{
    Stage still([] { return HStack(8, {box(QStringLiteral("a"), 20, 20), Text(QStringLiteral("Today"))}); });
    still.host.render(RenderOptions {still.size});
    EXPECT_FALSE(still.clock->isRunning());
    still.host.updateNow();
    EXPECT_FALSE(still.clock->isRunning());

    Stage paused([] {
        return TimelineView(
            TimelineSchedule::animation(1.0 / 30, true), [](const TimelineContext&) { return Circle().frame(10, 10); });
    });
    EXPECT_FALSE(paused.clock->isRunning()) << "a paused timeline stands still";
}

TEST(FrameBeat, WaitsFallingTogetherShareOneWakeupAndNoneIsServedEarly)
{
    FrameBeat& beat = FrameBeat::shared();
    struct Wait {
        double in; // seconds from now
        double tolerance;
    };
    struct Case {
        const char* name;
        std::vector<Wait> waits;
        // The wait the beat wakes for first; the ones served with it.
        std::size_t wakesFor;
        std::vector<std::size_t> together;
    };
    const Case cases[] = {
        {"a tolerant wait joins a later one within its tolerance", {{0.06, 0}, {0.03, 0.04}}, 0, {0, 1}},
        {"not beyond it", {{0.3, 0}, {0.03, 0.01}}, 1, {1}},
        {"of two tolerant waits, the first's deadline bounds the wakeup", {{0.03, 0.05}, {0.06, 0.05}}, 1, {0, 1}},
        {"a strict wait comes first however tolerant the others", {{0.05, 0}, {0.03, 0.1}, {0.2, 0}}, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = beat.now();
        std::vector<std::optional<quint64>> servedIn(c.waits.size());
        std::vector<double> servedAt(c.waits.size());
        std::vector<std::unique_ptr<FrameBeat::Wait>> waits;
        for (std::size_t i = 0; i < c.waits.size(); ++i) {
            waits.push_back(std::make_unique<FrameBeat::Wait>([&, i] {
                servedIn[i] = beat.wakeups();
                servedAt[i] = beat.now();
            }));
            waits.back()->at(start + c.waits[i].in, c.waits[i].tolerance);
        }
        ASSERT_TRUE(beat.wakeTime().has_value());
        EXPECT_DOUBLE_EQ(*beat.wakeTime(), start + c.waits[c.wakesFor].in);
        ASSERT_TRUE(waitUntil([&] { return servedIn[c.wakesFor].has_value(); }));
        for (const std::size_t i : c.together)
            EXPECT_EQ(servedIn[i], servedIn[c.wakesFor]) << "wait " << i << " shares the wakeup";
        ASSERT_TRUE(waitUntil([&] { return std::ranges::all_of(servedIn, [](auto in) { return in.has_value(); }); }));
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_GE(servedAt[i], start + c.waits[i].in) << "wait " << i << " is never served before its time";
        EXPECT_FALSE(beat.wakeTime().has_value()) << "nothing left to wake for";
    }
}

TEST(FrameBeat, GridsOfDifferentRatesMeetWhereTheirPointsCoincide)
{
    FrameBeat& beat = FrameBeat::shared();
    // The next half second holds a point of the 30-a-second grid and of the 8-a-second one.
    const double half = FrameBeat::nextGridPoint(beat.now() + 0.1, 0.5);
    const double thirty = FrameClock::nextFrame(half - 0.01, 1.0 / 30);
    const double eight = FrameClock::nextFrame(half - 0.01, 0.125);
    std::vector<quint64> served;
    FrameBeat::Wait fast([&] { served.push_back(beat.wakeups()); });
    FrameBeat::Wait slow([&] { served.push_back(beat.wakeups()); });
    fast.at(thirty);
    slow.at(eight);
    ASSERT_TRUE(waitUntil([&] { return served.size() == 2; }));
    EXPECT_EQ(served[0], served[1]) << "one wakeup for both";
}

TEST(FrameBeat, AServedLoopMayStopOrReplaceAnotherDueInTheSameWakeup)
{
    FrameBeat& beat = FrameBeat::shared();
    const double due = beat.now() + 0.02;
    int laterServed = 0;
    int rearmedServed = 0;
    auto later = std::make_unique<FrameBeat::Wait>([&] { ++laterServed; });
    FrameBeat::Wait rearmed([&] { ++rearmedServed; });
    FrameBeat::Wait first([&] {
        later.reset();
        rearmed.at(due + 0.05);
    });
    first.at(due);
    later->at(due);
    rearmed.at(due);
    ASSERT_TRUE(waitUntil([&] { return rearmedServed > 0; }));
    runFor(100);
    EXPECT_EQ(laterServed, 0) << "a loop gone is not served";
    EXPECT_EQ(rearmedServed, 1) << "a loop that asked again is served once, at its new time";
}

// A frame loop that changes what a window shows (the mascot's eyes) has it built and drawn in the
// wakeup that served the frame: a queued update and a queued repaint would each wake the thread
// once more. A change made outside a frame still waits for the next turn of the loop.
TEST(FrameBeat, WhatAFrameChangesIsDrawnBeforeTheThreadSleeps)
{
    Model m;
    HostingView view([&] { return bar(m); });
    view.host().setEnvironment(Environment {});
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.windowHandle() && view.windowHandle()->isExposed(); }));
    runFor(50);
    PaintedAreas painted;
    view.installEventFilter(&painted);

    FrameBeat& beat = FrameBeat::shared();
    std::optional<std::size_t> paintedByNextTurn;
    FrameBeat::Wait frame([&] {
        m.on = true;
        QMetaObject::invokeMethod(
            &view, [&] { paintedByNextTurn = painted.rects.size(); }, Qt::QueuedConnection);
    });
    frame.at(beat.now() + 0.01);
    ASSERT_TRUE(waitUntil([&] { return paintedByNextTurn.has_value(); }));
    EXPECT_EQ(*paintedByNextTurn, 1u) << "drawn in the frame's own wakeup";
    EXPECT_NEAR(view.root().findAccessibilityLabel(QStringLiteral("bar"))->frame().width(), 200, 1e-6);

    // Destroyed before the frame's wakeup ends: nothing is built for it.
    const auto gone = std::make_unique<std::optional<HostingView>>();
    gone->emplace([&] { return bar(m); });
    (*gone)->show();
    FrameBeat::Wait last([&] {
        m.on = false;
        gone->reset();
    });
    last.at(beat.now() + 0.01);
    ASSERT_TRUE(waitUntil([&] { return !gone->has_value(); }));
    runFor(20);

    const std::size_t drawn = painted.rects.size();
    m.on = true;
    EXPECT_EQ(painted.rects.size(), drawn) << "a change outside a frame is drawn on the next turn";
    ASSERT_TRUE(waitUntil([&] { return painted.rects.size() > drawn; }));
}

TEST(Timeline, RebuildsOnItsScheduleWithTheCurrentDate)
{
    struct Case {
        TimelineSchedule schedule;
        double firstFrame;
    };
    for (const Case& c : {Case {TimelineSchedule::periodic(60), 60},
             Case {TimelineSchedule::animation(1.0 / 30), 1.0 / 30}, Case {TimelineSchedule::animation(0), 1.0 / 60}}) {
        int built = 0;
        Stage stage([&] {
            return TimelineView(c.schedule, [&built](const TimelineContext& context) {
                ++built;
                return Text(context.date.toString(QStringLiteral("HH:mm:ss.zzz")));
            });
        });
        ASSERT_TRUE(stage.clock->requestedFrame().has_value());
        EXPECT_NEAR(*stage.clock->requestedFrame(), c.firstFrame, 1e-9);
        const int before = built;
        const int rootEvaluations = stage.host.evaluations();
        stage.clock->advanceTo(c.firstFrame / 2);
        EXPECT_EQ(built, before) << "not due yet";
        stage.clock->advanceTo(c.firstFrame);
        EXPECT_EQ(built, before + 1);
        EXPECT_EQ(stage.host.evaluations(), rootEvaluations) << "the timeline alone is built again";
        const QString expected = stage.clock->date(c.firstFrame).toString(QStringLiteral("HH:mm:ss.zzz"));
        EXPECT_NE(stage.host.root()->findText(expected), nullptr) << expected.toStdString();
        EXPECT_NEAR(*stage.clock->requestedFrame(), 2 * c.firstFrame, 1e-9) << "and on to the next";
    }
}

TEST(Timeline, APeriodicTimelineCountsItsBeatFromWhenItFirstShows)
{
    Model m;
    m.shown = false;
    int built = 0;
    Stage stage([&] {
        return m.shown() ? TimelineView(TimelineSchedule::periodic(1),
                   [&built](const TimelineContext&) {
                       ++built;
                       return Text(QStringLiteral("tick"));
                   })
                         : View(EmptyView());
    });
    stage.clock->advanceTo(0.7);
    m.shown = true;
    stage.at(0.7);
    ASSERT_TRUE(stage.clock->requestedFrame().has_value());
    EXPECT_NEAR(*stage.clock->requestedFrame(), 1.7, 1e-9) << "the first value lasts a whole second";
    const int first = built;
    stage.clock->advanceTo(1.7);
    EXPECT_EQ(built, first + 1);
    EXPECT_NEAR(*stage.clock->requestedFrame(), 2.7, 1e-9) << "and on at the same beat";
}

TEST(Timeline, ACanvasOnATimelineIsDrawnAgainWithEachDateWhereItLiesAndNothingIsBuiltOrLaidOut)
{
    Model m;
    std::vector<QDateTime> drawn;
    Stage stage([&] {
        const auto canvas = TimelineCanvas(TimelineSchedule::animation(1.0 / 30, !m.on()),
            [&drawn](CanvasContext& canvas, const TimelineContext& context) {
                drawn.push_back(context.date);
                canvas.painter.fillRect(QRectF(QPointF(), canvas.size), Qt::black);
            });
        return m.shown() ? VStack(4, {Text(QStringLiteral("Playing")), canvas.frame(16, 12)}) : View(EmptyView());
    });
    EXPECT_FALSE(stage.clock->isRunning()) << "a paused canvas stands still";
    m.on = true;
    stage.at(0);
    ASSERT_TRUE(stage.clock->requestedFrame().has_value());
    EXPECT_NEAR(*stage.clock->requestedFrame(), 1.0 / 30, 1e-9);
    stage.host.takeDirtyRegion();
    const QRectF bounds = stage.kind(QStringLiteral("Canvas"))->frame();
    const int evaluations = stage.host.evaluations();
    const int layouts = stage.host.layouts();
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        const double time = frame / 30.0;
        stage.clock->advanceTo(time);
        stage.host.layout(stage.size);
        EXPECT_EQ(stage.host.evaluations(), evaluations) << "nothing is built";
        EXPECT_EQ(stage.host.layouts(), layouts) << "nothing is laid out";
        // Past the canvas only by the margin kept for antialiased edges, in whole pixels.
        EXPECT_EQ(stage.host.takeDirtyRegion(), QRegion(bounds.adjusted(-2, -2, 2, 2).toAlignedRect()));
        drawn.clear();
        stage.host.render(RenderOptions {stage.size});
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn.front(), stage.clock->date(time)) << "drawn for the frame's date";
        EXPECT_NEAR(*stage.clock->requestedFrame(), time + 1.0 / 30, 1e-9) << "and on to the next";
    }
    m.shown = false;
    stage.at(0.2);
    EXPECT_FALSE(stage.clock->isRunning()) << "a canvas that is gone asks for no frame";
}

TEST(Gallery, ATransitionFrameByFrame)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    ASSERT_TRUE(QDir().mkpath(folder));
    Model m;
    m.shown = false;
    Stage stage(
        [&] {
            return ZStack({RoundedRectangle(14).fill(Color::rgb(0x101014)),
                              m.shown() ? HStack(8,
                                  {Image::system(QStringLiteral("mic")).foregroundColor(Color::rgb(0xFF5A5F)),
                                      Text(QStringLiteral("Listening")).foregroundColor(Color::rgb(0xF4F2EF))})
                                              .transition(Transition::move(Edge::bottom)
                                                              .combined(Transition::opacity())
                                                              .combined(Transition::blur(6)))
                                        : EmptyView()})
                .clipped();
        },
        QSizeF(220, 56));
    withAnimation(Animation::spring(0.45, 0.8), [&] { m.shown = true; });
    for (int frame = 0; frame < 6; ++frame) {
        stage.at(frame * 0.08);
        const QImage image = stage.host.render(RenderOptions {stage.size, 2});
        const QString path = folder + QStringLiteral("/transition-%1.png").arg(frame);
        ASSERT_TRUE(image.save(path)) << path.toStdString();
    }
}

TEST(AnimatableValues, MoveHalfWayAtHalfTime)
{
    struct Case {
        const char* name;
        std::function<View(bool)> view;
        QString kind;
        std::vector<double> halfWay; // the leading values of the node's data
    };
    const Case cases[] = {
        {"rotation", [](bool on) { return Rectangle().frame(20, 20).rotationEffect(on ? std::numbers::pi : 0); },
            "rotationEffect", {1, 1, std::numbers::pi / 2}},
        {"scale", [](bool on) { return Rectangle().frame(20, 20).scaleEffect(on ? 2 : 1); }, "scaleEffect",
            {1.5, 1.5, 0}},
        {"blur", [](bool on) { return Rectangle().frame(20, 20).blur(on ? 10 : 0); }, "blur", {5}},
        {"colour",
            [](bool on) { return Rectangle().fill(on ? Color::rgb(0xFFFFFF) : Color::rgb(0x000000)).frame(20, 20); },
            "Rectangle", {0, 1, 0.5, 0.5, 0.5, 1}},
        {"trim", [](bool on) { return Circle().trim(0, on ? 1 : 0.2).stroke(ink, 2).frame(20, 20); }, "Circle",
            {0, 0.6}},
    };
    for (const Case& c : cases) {
        Model m;
        Stage stage([&] { return c.view(m.on()).animation(Animation::linear(1), m.on()); });
        m.on = true;
        stage.at(0.5);
        const std::vector<double> data = stage.kind(c.kind)->animatableData();
        ASSERT_GE(data.size(), c.halfWay.size()) << c.name;
        for (std::size_t i = 0; i < c.halfWay.size(); ++i) {
            EXPECT_NEAR(data[i], c.halfWay[i], 1e-6) << c.name << " " << i;
        }
        EXPECT_FALSE(stage.host.render(RenderOptions {stage.size}).isNull());
        stage.at(1);
        EXPECT_FALSE(stage.clock->isRunning()) << c.name;
    }
}

TEST(WindowFade, APanelFadesInOverItsDurationThenStops)
{
    QWidget panel;
    panel.setWindowOpacity(0);
    auto clock = std::make_shared<ManualFrameClock>();
    WindowFade fade(&panel, clock);
    int finished = 0;
    QObject::connect(&fade, &WindowFade::finished, [&] { ++finished; });

    fade.fade(1, Animation::linear(0.3));
    EXPECT_TRUE(fade.isRunning());
    clock->advanceTo(0.15);
    EXPECT_NEAR(panel.windowOpacity(), 0.5, 0.01);
    clock->advanceTo(0.3);
    EXPECT_DOUBLE_EQ(panel.windowOpacity(), 1);
    EXPECT_FALSE(fade.isRunning());
    EXPECT_EQ(finished, 1);

    fade.fade(0, std::nullopt);
    EXPECT_DOUBLE_EQ(panel.windowOpacity(), 0) << "no animation: at once";
    EXPECT_FALSE(fade.isRunning());
}
