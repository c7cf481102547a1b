// The notch's state machine on a real model, the fake panel and pointer, and hand-moved delays.
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "ViewKit/HostingView.h"

#include "NotchFixture.h"
#include "Support/EventLoop.h"

using namespace ostrel;
using notchtest::NotchTest;
using NotchStateMachine = NotchTest;

namespace {

const Peek greeting {Peek::Greeting {QStringLiteral("Good morning, Ada.")}};
const Peek copied {Peek::Copied {}};
const Peek nudge {Peek::BreakNudge {3600}};
const Peek breakStarted {Peek::BreakStarted {}};
const Peek timerDone {Peek::TimerDone {QStringLiteral("25 min timer")}};
const Peek failure {Peek::Message {QStringLiteral("Couldn't create the recap image."), Peek::Message::warningSymbol}};
const Peek note {Peek::Message {QStringLiteral("Saved"), QStringLiteral("checkmark")}};

} // namespace

TEST_F(NotchStateMachine, ANewControllerShowsTheClosedNotchAtTheTopCentreSizedByThePanel)
{
    notch();
    EXPECT_EQ(mode(), NotchMode::closed());
    EXPECT_EQ(notch().state().notchSize.untracked(), QSizeF(190, 30));
    EXPECT_FALSE(notch().state().hasHardwareNotch.untracked());
    EXPECT_TRUE(panel().visible);
    EXPECT_EQ(panel().frame(), QRect(625, 0, 190, 30));
    EXPECT_EQ(panel().content, &notch().view());
    EXPECT_EQ(panel().shape.boundingRect(), QRectF(0, 0, 190, 30));
    EXPECT_FALSE(panel().allowsKey());
}

TEST_F(NotchStateMachine, TheGlassAsksForABlurBehindTheNotchAndTheBlackPeekDoesNot)
{
    notch();
    const auto blurs = [&] {
        notch().view().layoutNow();
        return panel().blurBehind;
    };
    EXPECT_TRUE(blurs()) << "the closed notch is glass";
    send(copied);
    EXPECT_FALSE(blurs()) << "a peek is plain black";
    steps.advance(1.5);
    ASSERT_EQ(mode(), NotchMode::closed());
    EXPECT_TRUE(blurs());
}

TEST_F(NotchStateMachine, APeekWaitingOnTheModelShowsAtTheNextTurnWithItsHooksSet)
{
    model->peek = greeting;
    notch();
    EXPECT_TRUE(told.isEmpty()) << "shown before its owner could hear of it";
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::peek(greeting));
    EXPECT_EQ(told, QList<Peek> {greeting});
    EXPECT_FALSE(model->peek.untracked());
}

TEST_F(NotchStateMachine, APeekShowsForItsDurationAndANewOneReplacesItAndRestartsTheTime)
{
    notch();
    send(greeting);
    EXPECT_EQ(mode(), NotchMode::peek(greeting));
    EXPECT_EQ(panel().frame().size(), QSize(400, 76)) << "190 + 180 is under 400; 30 + 46";
    steps.advance(3);
    send(copied);
    EXPECT_EQ(mode(), NotchMode::peek(copied));
    steps.advance(1.35);
    EXPECT_EQ(mode(), NotchMode::peek(copied));
    steps.advance(0.1);
    EXPECT_EQ(mode(), NotchMode::closed());
    EXPECT_EQ(told, QList<Peek>({greeting, copied}));
}

TEST_F(NotchStateMachine, PeeksBehindABreakNudgeWaitInTurnAndBreakKindsReplaceIt)
{
    const Peek again {Peek::Greeting {QStringLiteral("Hello again.")}};
    notch();
    send(nudge);
    send(greeting);
    send(copied);
    send(again);
    EXPECT_EQ(mode(), NotchMode::peek(nudge));
    EXPECT_EQ(notch().queuedPeeks(), QList<Peek>({greeting, copied, again})) << "two of a kind both wait";
    EXPECT_EQ(told.size(), 4) << "the mascot hears of queued peeks too";

    send(breakStarted);
    EXPECT_EQ(mode(), NotchMode::peek(breakStarted));
    steps.advance(breakStarted.duration());
    EXPECT_EQ(mode(), NotchMode::peek(greeting)) << "then the queue, oldest first";
    steps.advance(greeting.duration());
    EXPECT_EQ(mode(), NotchMode::peek(copied));
    steps.advance(copied.duration());
    EXPECT_EQ(mode(), NotchMode::peek(again));
    steps.advance(again.duration());
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(NotchStateMachine, HoverOpensAfterAMomentWithNoButtonHeldAndLeavingClosesItAgain)
{
    notch();
    notch().hoverChanged(true);
    steps.advance(0.1);
    EXPECT_EQ(mode(), NotchMode::closed());
    steps.advance(0.03);
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_TRUE(model->panelOpen().untracked());
    EXPECT_EQ(panel().frame(), QRect(330, 0, 780, 348)) << "the frame grows at once";

    notch().hoverChanged(false);
    steps.advance(0.38);
    EXPECT_EQ(mode(), NotchMode::open());
    steps.advance(0.03);
    EXPECT_EQ(mode(), NotchMode::closed());
    EXPECT_EQ(panel().frame().size(), QSize(780, 348)) << "kept for the closing animation";
    EXPECT_EQ(panel().shape.boundingRect(), QRectF(295, 0, 190, 30)) << "but only the closed notch takes clicks";
    steps.advance(0.36);
    EXPECT_EQ(panel().frame(), QRect(625, 0, 190, 30));

    platform.globalPointer.held = Qt::LeftButton;
    notch().hoverChanged(true);
    steps.advance(0.2);
    EXPECT_EQ(mode(), NotchMode::closed()) << "a drag passing over does not open it";

    platform.globalPointer.held = Qt::NoButton;
    model->updateSettings([](AppSettings& s) { s.openOnHover = false; });
    steps.advance(0);
    notch().hoverChanged(false);
    notch().hoverChanged(true);
    steps.advance(1);
    EXPECT_EQ(mode(), NotchMode::closed());
    notch().clicked();
    EXPECT_EQ(mode(), NotchMode::open()) << "a click still opens it";
    notch().clicked();
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(NotchStateMachine, ABreakNudgeWhoseTimeRunsOutGivesWayToWhatWaitedBehindIt)
{
    notch();
    send(nudge);
    send(greeting);
    steps.advance(nudge.duration());
    EXPECT_EQ(mode(), NotchMode::peek(greeting));
    EXPECT_TRUE(notch().queuedPeeks().isEmpty());
    steps.advance(greeting.duration());
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(NotchStateMachine, AHoveredPeekOutlastsItsTimeAndLeavingEndsItButABreakNudgeStays)
{
    model->updateSettings([](AppSettings& s) { s.openOnHover = false; });
    notch();
    send(greeting);
    notch().hoverChanged(true);
    steps.advance(10);
    EXPECT_EQ(mode(), NotchMode::peek(greeting));
    notch().hoverChanged(false);
    steps.advance(0.4);
    EXPECT_EQ(mode(), NotchMode::closed());

    send(nudge);
    notch().hoverChanged(true);
    steps.advance(30);
    notch().hoverChanged(false);
    steps.advance(5);
    EXPECT_EQ(mode(), NotchMode::peek(nudge));
}

TEST_F(NotchStateMachine, AMessageAButtonOfThePanelRaisedKeepsItsTimeThoughThePointerWasNeverOnIt)
{
    notch();
    notch().open(NotchTab::shelf);
    notch().hoverChanged(true);
    // The button closes the panel and raises the message; the pointer is left where the panel was.
    notch().setMode(NotchMode::closed());
    send(failure);
    notch().hoverChanged(false);
    steps.advance(1);
    EXPECT_EQ(mode(), NotchMode::peek(failure)) << "readable for its time";
    steps.advance(failure.duration() - 1);
    EXPECT_EQ(mode(), NotchMode::closed());

    // A peek the pointer came onto and left ends early as before.
    send(note);
    notch().hoverChanged(true);
    notch().hoverChanged(false);
    steps.advance(0.4);
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(NotchStateMachine, DelayedHoverStepsGiveWayToTheVoiceCardThatStartedMeanwhile)
{
    notch();
    notch().hoverChanged(true);
    notch().setMode(NotchMode::voice());
    steps.advance(0.2);
    EXPECT_EQ(mode(), NotchMode::voice());

    notch().setMode(NotchMode::open());
    notch().hoverChanged(false);
    notch().setMode(NotchMode::voice());
    steps.advance(0.5);
    EXPECT_EQ(mode(), NotchMode::voice());
}

TEST_F(NotchStateMachine, AClickInAnotherApplicationClosesTheOpenPanelAndOneInsideDoesNot)
{
    notch();
    EXPECT_FALSE(platform.globalPointer.isWatching());
    notch().open(NotchTab::today);
    EXPECT_TRUE(platform.globalPointer.isWatching());

    platform.globalPointer.at = QPoint(700, 100);
    platform.globalPointer.press(Qt::LeftButton);
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::open());

    platform.globalPointer.at = QPoint(100, 600);
    platform.globalPointer.press(Qt::MiddleButton);
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::open());
    platform.globalPointer.press(Qt::RightButton);
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::closed());
    EXPECT_FALSE(platform.globalPointer.isWatching());
}

TEST_F(NotchStateMachine, OpeningDropsQueuedPeeksAndPeeksWhileOpenButFailuresShowInThePanel)
{
    notch();
    model->nudgePending = true;
    send(nudge);
    send(greeting);
    send(timerDone);
    notch().open(std::nullopt);
    EXPECT_EQ(model->tab.untracked(), NotchTab::today) << "a pending nudge opens on today";
    EXPECT_TRUE(notch().queuedPeeks().isEmpty());

    send(timerDone);
    send(note);
    send(failure);
    send(Peek {Peek::ShelfAdded {}});
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::shelf);
    // A failure is told in the open panel itself, so it does not wait for the panel to close.
    EXPECT_TRUE(notch().queuedPeeks().isEmpty());
    EXPECT_EQ(notch().state().panelMessage.untracked(), QStringLiteral("Couldn't create the recap image."));

    notch().setMode(NotchMode::closed());
    EXPECT_EQ(notch().state().panelMessage.untracked(), std::nullopt);
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(NotchStateMachine, TheKeyboardIsAllowedOnlyOnTheClipboardAndNotificationsTabs)
{
    notch();
    notch().open(NotchTab::clipboard);
    EXPECT_TRUE(panel().allowsKey());
    EXPECT_FALSE(panel().key) << "allowing is not taking";
    panel().makeKey();
    model->tab = NotchTab::today;
    steps.advance(0);
    EXPECT_FALSE(panel().allowsKey());
    EXPECT_FALSE(panel().key);

    model->tab = NotchTab::notifications;
    steps.advance(0);
    EXPECT_TRUE(panel().allowsKey());
    panel().makeKey();
    notch().hoverChanged(false);
    steps.advance(1);
    EXPECT_EQ(mode(), NotchMode::open()) << "a panel being typed into stays when the pointer leaves";
}

TEST_F(NotchStateMachine, ADragOverTheNotchOpensTheShelfAndADragOutKeepsItOpenUntilTheButtonIsUp)
{
    notch();
    notch().state().dropZone = DropZone::airDrop;
    notch().dropTargetChanged(true);
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::shelf);
    EXPECT_EQ(notch().state().dropZone.untracked(), DropZone::shelf);
    notch().state().dropTargeted = false;

    notch().dragging = true;
    platform.globalPointer.held = Qt::LeftButton;
    notch().pollDragEnd();
    notch().hoverChanged(false);
    steps.advance(2);
    EXPECT_EQ(mode(), NotchMode::open());
    platform.globalPointer.held = Qt::NoButton;
    steps.advance(0.25);
    EXPECT_FALSE(notch().dragging);
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(NotchStateMachine, LevelPeeksMayShowOnlyOnAVisibleClosedNotchOrAnOrdinaryPeek)
{
    notch();
    EXPECT_TRUE(notch().canShowLevel());
    send(greeting);
    EXPECT_TRUE(notch().canShowLevel());
    send(nudge);
    EXPECT_FALSE(notch().canShowLevel());
    notch().open(std::nullopt);
    EXPECT_FALSE(notch().canShowLevel());
    notch().setMode(NotchMode::closed());
    model->isFullscreen = true;
    steps.advance(0);
    EXPECT_FALSE(notch().canShowLevel());
}

TEST_F(NotchStateMachine, FullScreenHidesTheClosedNotchButNotTheOpenPanel)
{
    notch();
    model->isFullscreen = true;
    steps.advance(0);
    EXPECT_FALSE(panel().visible);
    notch().open(std::nullopt);
    EXPECT_TRUE(panel().visible);
}

TEST_F(NotchStateMachine, ALiveActivityGrowsWingsOrAChinOnANarrowScreen)
{
    notch();
    model->nudgePending = true;
    steps.advance(0);
    EXPECT_EQ(notch().state().islandWing.untracked(), 24);
    EXPECT_FALSE(notch().state().islandChin.untracked());
    EXPECT_EQ(panel().frame(), QRect(601, 0, 238, 30));

    platform.screens.list
        = {platform::Screen {QStringLiteral("Small"), QRect(0, 0, 240, 200), QRect(0, 30, 240, 170), true}};
    notch().relayoutWhenSettled();
    EXPECT_TRUE(notch().state().islandChin.untracked());
    EXPECT_EQ(panel().frame(), QRect(5, 0, 230, 54)) << "190 + 40 wide, 24 below the notch";
}

TEST_F(NotchStateMachine, ATrackStartingGrowsTheWingsAndItsStopFoldsThemAway)
{
    notch();
    const QRect closed = panel().frame();
    model->nowPlaying().received(QByteArrayLiteral(R"({"type":"track","title":"Night Drive","playing":true})"
                                                   "\n"));
    steps.advance(0);
    EXPECT_GT(notch().state().islandWing.untracked(), 0);
    EXPECT_GT(panel().frame().width(), closed.width());
    EXPECT_EQ(panel().frame().height(), closed.height());
    EXPECT_GT(panel().shape.boundingRect().width(), closed.width()) << "the pointer reaches the wings";

    model->nowPlaying().received(QByteArrayLiteral(R"({"type":"track","title":"Night Drive","playing":false})"
                                                   "\n"));
    steps.advance(1);
    EXPECT_EQ(panel().frame(), closed);
    EXPECT_EQ(panel().shape.boundingRect().width(), closed.width());
}

TEST_F(NotchStateMachine, TheScreenChangingMovesThePanelNowAndAgainAsItSettles)
{
    notch();
    platform.screens.list
        = {platform::Screen {QStringLiteral("Big"), QRect(0, 0, 1920, 1080), QRect(0, 24, 1920, 1056), true}};
    notch().relayoutWhenSettled();
    EXPECT_EQ(panel().frame(), QRect(865, 0, 190, 24));
    platform.screens.list
        = {platform::Screen {QStringLiteral("Big"), QRect(0, 0, 2560, 1440), QRect(0, 40, 2560, 1400), true}};
    steps.advance(1);
    EXPECT_EQ(panel().frame(), QRect(1185, 0, 190, 40));
}

TEST_F(NotchStateMachine, APanelTheServerDisagreesWithTwiceIsReplacedWithItsContentAndKeyAccess)
{
    notch();
    notch().open(NotchTab::clipboard);
    viewkit::HostingView* view = &notch().view();
    panel().server = panel().frame().translated(0, 10);
    notch().verifyPlacement();
    EXPECT_EQ(platform.panelWindows.made.size(), 1u);
    notch().verifyPlacement();
    ASSERT_EQ(platform.panelWindows.made.size(), 2u);
    EXPECT_EQ(panel().content, view);
    EXPECT_TRUE(panel().allowsKey());
    EXPECT_TRUE(panel().visible);
    EXPECT_EQ(panel().frame(), QRect(330, 0, 780, 348));

    panel().setFrame(QRect(0, 300, 780, 348));
    notch().verifyPlacement();
    EXPECT_EQ(panel().frame(), QRect(330, 0, 780, 348)) << "a moved panel is put back";
}

TEST_F(NotchStateMachine, ModeChangesAreReportedWithTheOldAndNewMode)
{
    notch();
    QList<std::pair<NotchMode, NotchMode>> changes;
    notch().onModeChange = [&](const NotchMode& from, const NotchMode& to) { changes.append({from, to}); };
    notch().open(std::nullopt);
    notch().open(std::nullopt);
    notch().toggle(std::nullopt);
    EXPECT_EQ(changes,
        (QList<std::pair<NotchMode, NotchMode>> {
            {NotchMode::closed(), NotchMode::open()}, {NotchMode::open(), NotchMode::closed()}}));
}

TEST_F(NotchStateMachine, ACopyReplacesOnlyACopyOnScreenNotACardTheNotchAlreadyTook)
{
    const Peek shelf {Peek::ShelfAdded {}};
    notch();
    send(shelf);
    ASSERT_FALSE(model->peek.untracked()) << "the notch took it";
    ASSERT_TRUE(
        waitFor(model->clipboardCaptured(ClipboardContent::text(QStringLiteral("first")), QStringLiteral("Editor"))));
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::peek(shelf));

    steps.advance(shelf.duration());
    ASSERT_EQ(mode(), NotchMode::closed());
    ASSERT_TRUE(
        waitFor(model->clipboardCaptured(ClipboardContent::text(QStringLiteral("second")), QStringLiteral("Editor"))));
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::peek(Peek {Peek::Copied {ClipboardKind::text}}));
    ASSERT_TRUE(waitFor(model->clipboardCaptured(
        ClipboardContent::link(QStringLiteral("https://example.org")), QStringLiteral("Editor"))));
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::peek(Peek {Peek::Copied {ClipboardKind::link}})) << "a copy follows a copy";
}
