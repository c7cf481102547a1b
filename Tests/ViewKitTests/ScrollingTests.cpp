// Scroll views as people see them move: the indicator that shows while the content moves, and
// wheel notches that glide where touchpads follow the fingers.
#include "InteractionTesting.h"

#include "ViewKit/FrameClock.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Shape.h"

#include <QCoreApplication>
#include <QWheelEvent>

using namespace viewkit;
using namespace viewkit::test;

namespace {

// Thirty 40-point boxes at the leading edge of a 100 × 200 scroll view: its trailing edge is bare.
View column(const Binding<double>& offset)
{
    ViewList boxes;
    for (int i = 0; i < 30; ++i) {
        boxes.push_back(box(QStringLiteral("b%1").arg(i), 40, 40));
    }
    return ScrollView(Axis::vertical, VStack(0, std::move(boxes)), offset).frame(100, 200);
}

} // namespace

TEST(ScrollIndicator, ShowsWhileTheContentMovesAndFadesASecondAfter)
{
    const auto offset = observed(0.0);
    ViewHost host([offset] { return column(bindingTo(offset)); });
    auto clock = std::make_shared<ManualFrameClock>();
    host.setFrameClock(clock);
    const RenderOptions options {QSizeF(100, 200)};
    // The indicator's alpha where it stands for an offset of 100 of 1,000: near the top of the trailing edge.
    const auto indicator = [&] { return host.render(options).pixelColor(95, 30).alphaF(); };
    EXPECT_EQ(indicator(), 0) << "nothing moved yet";
    EXPECT_FALSE(clock->isRunning());

    offset->set(100);
    host.updateNow();
    host.layout(options.size);
    EXPECT_TRUE(clock->isRunning()) << "it fades in frame by frame";
    struct Step {
        double time;
        double minimum, maximum; // the indicator's alpha then
    };
    for (const Step& step : {Step {0.2, 0.3, 1}, Step {1.0, 0.3, 1}, Step {1.2, 0.05, 0.3}, Step {1.5, 0, 0}}) {
        clock->advanceTo(step.time);
        const double alpha = indicator();
        EXPECT_GE(alpha, step.minimum) << step.time;
        EXPECT_LE(alpha, step.maximum) << step.time;
    }
    EXPECT_FALSE(clock->isRunning()) << "gone, the scroll view asks for no more frames";

    offset->set(300); // scrolling again shows it again, further down
    host.updateNow();
    host.layout(options.size);
    clock->advanceTo(1.8);
    EXPECT_EQ(indicator(), 0);
    EXPECT_GT(host.render(options).pixelColor(95, 75).alphaF(), 0.3);
}

TEST(ScrollIndicator, HiddenIndicatorsNeverShowNorAskForFrames)
{
    const auto offset = observed(0.0);
    ViewHost host(
        [offset] { return column(bindingTo(offset)).environment<ScrollIndicatorsKey>(ScrollIndicators::hidden); });
    auto clock = std::make_shared<ManualFrameClock>();
    host.setFrameClock(clock);
    const RenderOptions options {QSizeF(100, 200)};
    host.render(options);
    offset->set(100);
    host.updateNow();
    host.layout(options.size);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_EQ(host.render(options).pixelColor(95, 30).alphaF(), 0);
}

TEST(Input, AWheelNotchGlidesWhileATouchpadMovesTheContentAtOnce)
{
    const auto offset = observed(0.0);
    Shown shown([offset] { return column(bindingTo(offset)); }, QSize(100, 200));
    auto clock = std::make_shared<ManualFrameClock>();
    shown.view.host().setFrameClock(clock);
    const auto send = [&](QPoint pixels, QPoint angle) {
        QWheelEvent event(QPointF(20, 100), shown.view.mapToGlobal(QPointF(20, 100)), pixels, angle, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&shown.view, &event);
        shown.driver.wait(0);
        shown.view.layoutNow();
    };
    const auto top = [&] { return shown.element(QStringLiteral("b1")).frame().top(); };
    ASSERT_EQ(top(), 40);

    send(QPoint(), QPoint(0, -120)); // one notch of a wheel: 40 points, gliding
    EXPECT_EQ(offset->get(), 40);
    EXPECT_EQ(top(), 40) << "starts where it was";
    clock->advance(0.06);
    EXPECT_GT(top(), 0);
    EXPECT_LT(top(), 40);
    clock->advance(0.3);
    EXPECT_EQ(top(), 0);
    EXPECT_FALSE(shown.view.host().isAnimating());

    send(QPoint(0, -30), QPoint(0, -90)); // a touchpad: at once
    EXPECT_EQ(offset->get(), 70);
    EXPECT_EQ(top(), -30);
    EXPECT_FALSE(shown.view.host().isAnimating());
}
