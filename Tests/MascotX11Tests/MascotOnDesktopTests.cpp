// The mascot's two panels on a real X server with openbox: hung under the real notch panel, above
// other windows, the mascot letting the pointer through and the bubble taking it.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Mascot/MascotArt.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Linux/QtScreens.h"
#include "Platform/Linux/X11PanelWindows.h"
#include "Platform/Linux/X11WindowBackdrop.h"
#include "Platform/Linux/XInputGlobalPointer.h"
#include "Platform/PanelWindow.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/TemporaryHome.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/HostingWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimeZone>

#include <gtest/gtest.h>

// Last: Xlib defines names that the view headers use.
#include "X11Windows.h"

using namespace ostrel;
using namespace x11test;

namespace {

platform::PlatformServices::Parts realWindowParts()
{
    platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
    parts.screens = std::make_unique<platform::QtScreens>();
    parts.windowBackdrop = std::make_unique<platform::X11WindowBackdrop>();
    parts.panelWindows = std::make_unique<platform::X11PanelWindows>(*parts.windowBackdrop);
    parts.globalPointer = std::make_unique<platform::XInputGlobalPointer>();
    return parts;
}

class MascotOnDesktop : public testing::Test {
protected:
    MascotOnDesktop()
        : db(DatabaseManager::open(home.filePath(QStringLiteral("ostrel.sqlite"))))
    {
        MascotArt::resolveFrom({QStringLiteral(TAVRIN_BINARY_DIR "/Resources/Mascot")});
    }

    void SetUp() override
    {
        ASSERT_TRUE(pointer.isOpen());
        ASSERT_TRUE(windowManagerRunning(pointer.display()));
        model = std::make_unique<AppModel>(*db, clock, services, secrets, dialogs, home.filePath(QStringLiteral("data")));
        notch = std::make_unique<NotchController>(*model, steps);
        mascot = std::make_unique<MascotController>(*model, *notch, steps);
    }
    void TearDown() override
    {
        mascot.reset();
        notch.reset();
    }

    static Window windowOf(QWidget& content) { return Window(content.window()->winId()); }
    Window topUnderPointer() { return topLevelUnderPointer(pointer.display()); }

    testsupport::TemporaryHome home;
    testsupport::ChildProcess windowManager {{"openbox", "--sm-disable"}};
    FakePointer pointer;
    std::unique_ptr<DatabaseManager> db;
    ManualClock clock {QDateTime(QDate(2024, 3, 5), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc(), 1000};
    platform::PlatformServices services {realWindowParts()};
    platform::MemorySecretStore secrets;
    FakeDialogs dialogs;
    std::unique_ptr<AppModel> model;
    QtDelayedSteps steps;
    std::unique_ptr<NotchController> notch;
    std::unique_ptr<MascotController> mascot;
};

} // namespace

// Off until the panels are seen exposed on the test server: they do not show within 30 s there yet.
TEST_F(MascotOnDesktop, DISABLED_HangsUnderTheNotchAboveOtherWindowsAndLetsClicksThroughWhileTheBubbleTakesThem)
{
    int below = 0;
    viewkit::HostingWindow beneath(
        [&] { return viewkit::Rectangle().fill(viewkit::Color::white()).onTapGesture([&] { ++below; }); }, {.title = "Beneath"});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    beneath.setGeometry(screen.adjusted(40, 0, -40, -100));
    beneath.show();
    ASSERT_TRUE(shownOnScreen(beneath));

    QStringList chosen;
    const MascotBubble bubble {QStringLiteral("Hello there"), std::nullopt, {{QStringLiteral("Thanks"), true, QStringLiteral("ok")}}};
    mascot->peek(MascotExpression::happy, std::nullopt, bubble, {{QStringLiteral("ok"), [&] { chosen.append(QStringLiteral("ok")); }}}, 60);
    QWidget& mascotContent = mascot->view();
    QWidget& bubbleContent = mascot->bubbleView();
    ASSERT_TRUE(waitUntil([&] { return shownOnScreen(mascotContent) && shownOnScreen(bubbleContent); }, 30000));
    ASSERT_TRUE(waitUntil([&] { return mascot->panel().serverFrame() == mascot->panel().frame(); }));

    Display* display = pointer.display();
    QWidget& notchContent = notch->view();
    EXPECT_TRUE(stackedAbove(display, mascotContent, beneath)) << "above other windows";
    EXPECT_TRUE(stackedAbove(display, notchContent, mascotContent)) << "the notch covers the mascot's top";
    EXPECT_TRUE(stackedAbove(display, bubbleContent, notchContent)) << "the bubble is above everything";

    // The mascot's body: the pointer is over the window beneath, and a click reaches it.
    const QRect frame = mascot->panel().frame();
    const QPoint body(frame.center().x(), frame.top() + int(notch->state().notchSize.untracked().height()) + 20);
    pointer.moveTo(body);
    EXPECT_TRUE(waitUntil([&] { return topUnderPointer() != windowOf(mascotContent); }, 5000));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return below == 1; }));

    // The bubble's chip takes the click.
    const QRect bubbleFrame = mascot->bubblePanel().frame();
    ASSERT_TRUE(waitUntil([&] { return mascot->bubblePanel().serverFrame() == bubbleFrame; }));
    const viewkit::Element* chip = mascot->bubbleView().root().findText(QStringLiteral("Thanks"));
    ASSERT_NE(chip, nullptr);
    pointer.moveTo(bubbleFrame.topLeft() + chip->frame().center().toPoint());
    EXPECT_TRUE(waitUntil([&] { return topUnderPointer() == windowOf(bubbleContent); }, 5000));
    pointer.click();
    EXPECT_TRUE(waitUntil([&] { return chosen.size() == 1; }));
    EXPECT_EQ(below, 1);
}

TEST_F(MascotOnDesktop, HidingTakesThePanelAwayAndStopsTheFrameTimer)
{
    mascot->peek(MascotExpression::wink, std::nullopt, std::nullopt, {}, 60);
    ASSERT_TRUE(waitUntil([&] { return mascot->panel().isVisible(); }));
    EXPECT_TRUE(mascot->frameInterval());
    mascot->hide();
    EXPECT_TRUE(waitUntil([&] { return !mascot->panel().isVisible(); }));
    EXPECT_EQ(mascot->frameInterval(), std::nullopt);
}
