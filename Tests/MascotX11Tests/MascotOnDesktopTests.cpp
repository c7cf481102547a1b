// The mascot's two panels on a real X server with openbox: hung under the real notch panel, above
// other windows, the body and the bubble's card and chips taking clicks and everything around them
// letting them through, with and without a compositor.
#include "Ostrel/Features/Mascot/MascotArt.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/PanelWindow.h"
#include "RealWindowParts.h"
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/ModelStack.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/HostingWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

#include <gtest/gtest.h>

// Last: Xlib defines names that the view headers use.
#include "X11Windows.h"

using namespace ostrel;
using namespace x11test;

namespace {

class MascotOnDesktop : public testing::Test, protected testsupport::ModelStack<> {
protected:
    MascotOnDesktop()
        : ModelStack(realWindowParts())
    {
        MascotArt::resolveFrom({QStringLiteral(TAVRIN_BINARY_DIR "/Resources/Mascot")});
    }

    void SetUp() override
    {
        ASSERT_TRUE(pointer.isOpen());
        ASSERT_TRUE(windowManagerRunning(pointer.display()));
        buildModel();
        // Already introduced: the introduction's own bubble would replace the one a test shows.
        model->settingsStore().set(QStringLiteral("1"), QStringLiteral("bexo_introduced"));
        notch = std::make_unique<NotchController>(*model, steps);
        mascot = std::make_unique<MascotController>(*model, *notch, steps);
    }
    void TearDown() override
    {
        mascot.reset();
        notch.reset();
    }

    static Window windowOf(QWidget& widget) { return Window(widget.window()->winId()); }
    Window topUnderPointer() { return topLevelUnderPointer(pointer.display()); }

    testsupport::ChildProcess windowManager {{"openbox", "--sm-disable"}};
    FakePointer pointer;
    QtDelayedSteps steps;
    std::unique_ptr<NotchController> notch;
    std::unique_ptr<MascotController> mascot;
};

// The same, once without a compositor and once with one, where the panels' whole windows are there.
class MascotOnEitherDesktop : public MascotOnDesktop, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) {
            compositor = std::make_unique<testsupport::ChildProcess>(std::vector<std::string> {"xcompmgr"});
            ASSERT_TRUE(waitUntil([&] {
                return services.windowBackdrop().capability() != platform::WindowBackdrop::Capability::opaque;
            }));
        }
        MascotOnDesktop::SetUp();
    }

    std::unique_ptr<testsupport::ChildProcess> compositor;
};

} // namespace

TEST_P(MascotOnEitherDesktop, HangsUnderTheNotchAboveOtherWindowsAndOnlyTheBodyAndTheBubbleTakeClicks)
{
    int below = 0;
    viewkit::HostingWindow beneath(
        [&] { return viewkit::Rectangle().fill(viewkit::Color::white()).onTapGesture([&] { ++below; }); },
        {.title = "Beneath"});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    beneath.setGeometry(screen.adjusted(40, 0, -40, -100));
    beneath.show();
    ASSERT_TRUE(shownOnScreen(beneath));

    QStringList chosen;
    const MascotBubble bubble {
        QStringLiteral("Hello there"), std::nullopt, {{QStringLiteral("Thanks"), true, QStringLiteral("ok")}}};
    mascot->peek(MascotExpression::happy, std::nullopt, bubble,
        {{QStringLiteral("ok"), [&] { chosen.append(QStringLiteral("ok")); }}}, 60);
    // The panels are the content's windows; the content itself is no window of its own.
    QWidget& mascotWindow = *mascot->view().window();
    QWidget& bubbleWindow = *mascot->bubbleView().window();
    QWidget& notchWindow = *notch->view().window();
    ASSERT_TRUE(shownOnScreen(mascotWindow));
    ASSERT_TRUE(shownOnScreen(bubbleWindow));
    const QRect frame = mascot->panel().frame();
    const QRect bubbleFrame = mascot->bubblePanel().frame();
    ASSERT_TRUE(waitUntil(
        [&] { return mascot->panel().serverFrame() == frame && mascot->bubblePanel().serverFrame() == bubbleFrame; }));

    // Hung from the top of the screen, centred under the notch; the bubble beside the notch, below its top.
    const QRect notchFrame = notch->panel().frame();
    EXPECT_EQ(frame.top(), screen.top());
    EXPECT_LE(std::abs(frame.center().x() - notchFrame.center().x()), 1);
    EXPECT_GT(frame.height(), notchFrame.height());
    EXPECT_GT(bubbleFrame.left(), notchFrame.right());
    EXPECT_GT(bubbleFrame.top(), notchFrame.top());

    // Only what the panels draw shows: the corners of their frames, which the mascot and the
    // bubble's rounded shape leave empty, show the window beneath, not black.
    for (const QPoint corner : {frame.bottomLeft() + QPoint(3, -3), frame.bottomRight() + QPoint(-3, -3),
             bubbleFrame.bottomRight() + QPoint(-2, -2), bubbleFrame.topRight() + QPoint(-2, 2)}) {
        EXPECT_TRUE(waitUntil(
            [&] { return !blackish(screenImage(pointer.display(), QRect(corner, QSize(1, 1))).pixel(0, 0)); }, 5000))
            << "at " << corner.x() << "," << corner.y();
    }

    // A normal window activated after the mascot came out stays beneath all three panels.
    beneath.activateWindow();
    beneath.raise();
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == beneath.windowHandle(); }));
    Display* display = pointer.display();
    XSync(display, False);
    EXPECT_TRUE(waitUntil([&] { return stackedAbove(display, mascotWindow, beneath); }, 5000)) << "above other windows";
    EXPECT_TRUE(stackedAbove(display, notchWindow, mascotWindow)) << "the notch covers the mascot's top";
    EXPECT_TRUE(stackedAbove(display, bubbleWindow, notchWindow)) << "the bubble is above everything";

    // Beside the body, in the mascot's panel, a click reaches the window beneath.
    const int notchBottom = frame.top() + int(notch->state().notchSize.untracked().height());
    pointer.moveTo(QPoint(frame.left() + 12, notchBottom + 20));
    EXPECT_TRUE(waitUntil([&] { return topUnderPointer() == topLevelOf(display, windowOf(beneath)); }, 5000));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return below == 1; }));

    // On the body, the mascot takes the click: nothing happens beneath it.
    pointer.moveTo(QPoint(frame.center().x(), notchBottom + 20));
    EXPECT_TRUE(waitUntil([&] { return topUnderPointer() == windowOf(mascotWindow); }, 5000));
    pointer.click();
    XSync(display, False);
    runFor(300);
    EXPECT_EQ(below, 1) << "a click on the body stays with the mascot";

    // The margin the bubble's shadow falls in lets the click through; the chip takes it.
    pointer.moveTo(bubbleFrame.bottomRight() - QPoint(4, 4));
    EXPECT_TRUE(waitUntil([&] { return topUnderPointer() == topLevelOf(display, windowOf(beneath)); }, 5000));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return below == 2; }));
    const viewkit::Element* chip = mascot->bubbleView().root().findText(QStringLiteral("Thanks"));
    ASSERT_NE(chip, nullptr);
    pointer.moveTo(bubbleFrame.topLeft() + chip->frame().center().toPoint());
    EXPECT_TRUE(waitUntil([&] { return topUnderPointer() == windowOf(bubbleWindow); }, 5000));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return chosen.size() == 1; }));
    EXPECT_EQ(below, 2);
}

INSTANTIATE_TEST_SUITE_P(Compositor, MascotOnEitherDesktop, testing::Values(false, true),
    [](const auto& info) { return info.param ? "WithACompositor" : "WithoutACompositor"; });

TEST_F(MascotOnDesktop, HidingTakesThePanelAwayAndStopsTheFrameTimer)
{
    mascot->peek(MascotExpression::wink, std::nullopt, std::nullopt, {}, 60);
    ASSERT_TRUE(waitUntil([&] { return mascot->panel().isVisible(); }));
    EXPECT_TRUE(mascot->frameInterval());
    mascot->hide();
    EXPECT_TRUE(waitUntil([&] { return !mascot->panel().isVisible(); }));
    EXPECT_EQ(mascot->frameInterval(), std::nullopt);
}
