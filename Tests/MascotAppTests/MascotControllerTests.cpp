// The mascot's controller on the real model and notch controller with a hand-moved clock: how it
// shows, rests and hides, its reactions, check-ins and moods, and its frame loop.
#include "Ostrel/App/MascotHello.h"
#include "Ostrel/Features/Mascot/MascotView.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"

#include "MascotFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace ostrel;
using mascottest::MascotTest;
using E = MascotExpression;

namespace {

class MascotControllerTest : public MascotTest {
protected:
    std::optional<QString> stored(const QString& key) { return model->settingsStore().string(key); }
    // Work goes on with the notch closed again: the peeks it raised are over.
    void workClosed(double seconds)
    {
        work(seconds);
        for (int i = 0; i < 10 && !mode().is(NotchMode::Case::closed); ++i)
            notch().endPeek();
        model->peek = std::nullopt;
    }
    // Past the start-up's rest (1.5 s) and introduction (3 s), which is answered away.
    void settle()
    {
        advance(3);
        mascot().choose(QStringLiteral("hi"));
        advance(1.5);
    }
};

} // namespace

TEST_F(MascotControllerTest, StartsHiddenThenRestsAndIntroducesItselfOnce)
{
    // Nothing out, nothing takes clicks; then the body does, at the size it has.
    const auto clicksTaken = [this] { return mascotPanel().inputShape().value_or(QPainterPath()).boundingRect(); };
    EXPECT_TRUE(clicksTaken().isEmpty());
    EXPECT_FALSE(mascotPanel().visible);
    EXPECT_FALSE(state().shown.untracked());
    EXPECT_EQ(mascot().frameInterval(), std::nullopt);

    advance(1.5);
    EXPECT_TRUE(resting());
    EXPECT_TRUE(mascotPanel().visible);
    EXPECT_EQ(mascot().frameInterval(), 0.125) << "eight frames a second at rest";
    // Centred under the notch, from the top of the screen, notch + 96 tall.
    const double notchHeight = notch().state().notchSize.untracked().height();
    EXPECT_EQ(mascotPanel().frame().left() + 110, 720);
    EXPECT_EQ(mascotPanel().frame().top(), 0);
    EXPECT_EQ(mascotPanel().frame().height(), int(std::ceil(notchHeight + 96)));
    EXPECT_NEAR(clicksTaken().width(), 0.4 * MascotView::bodyWidth, 0.5) << "the tiny body";
    EXPECT_NEAR(clicksTaken().center().x(), 110, 1);
    EXPECT_LT(clicksTaken().top(), notchHeight) << "from behind the notch";

    advance(1.5);
    EXPECT_EQ(stored(QStringLiteral("bexo_introduced")), QStringLiteral("1"));
    ASSERT_TRUE(state().bubble.untracked());
    EXPECT_EQ(state().bubble.untracked()->title, QStringLiteral("Hi! I'm Bexo."));
    EXPECT_EQ(face(), QStringLiteral("waving"));
    EXPECT_EQ(state().size.untracked(), MascotSize::normal);
    EXPECT_EQ(mascot().frameInterval(), 1.0 / 30) << "thirty frames a second while out";
    EXPECT_NEAR(clicksTaken().width(), MascotView::bodyWidth, 0.5) << "the whole body";
    EXPECT_NEAR(clicksTaken().bottom(), notchHeight + MascotView::visibleHeight, 0.5);
    EXPECT_TRUE(bubblePanel().visible);
    EXPECT_GE(bubblePanel().frame().left(), 720 + notch().state().notchSize.untracked().width() / 2 + 8 - 1);

    mascot().choose(QStringLiteral("hi"));
    EXPECT_EQ(face(), QStringLiteral("blush"));
    EXPECT_FALSE(state().bubble.untracked());
    EXPECT_FALSE(bubblePanel().visible);
    advance(1.4);
    EXPECT_TRUE(resting());

    // Never again on this database.
    mascot().introduceOnce();
    EXPECT_FALSE(state().bubble.untracked());
}

TEST_F(MascotControllerTest, TheBubbleStaysBesideTheSettledNotchWhileAPeekWidensItAndGoes)
{
    // As at the first start: the greeting's peek, far wider than the notch, is up as the mascot
    // introduces itself, and ends while the bubble waits for its chip.
    advance(1);
    model->peek = Peek {Peek::Greeting {QStringLiteral("Good morning. Started at 9:00.")}};
    advance(2);
    ASSERT_TRUE(mode().is(NotchMode::Case::peek));
    ASSERT_GT(notch().state().shapeSize(false).width(), notch().state().notchSize.untracked().width() + 100);
    ASSERT_TRUE(state().bubble.untracked());
    const QRect placed = bubblePanel().frame();
    EXPECT_NEAR(placed.left(), 720 + notch().state().notchSize.untracked().width() / 2 + 8, 1);
    for (int i = 0; i < 10 && !mode().is(NotchMode::Case::closed); ++i)
        notch().endPeek();
    advance(1);
    ASSERT_TRUE(state().bubble.untracked());
    EXPECT_EQ(bubblePanel().frame(), placed) << "the bubble did not move";

    // It stays its full time from when it appeared.
    advance(14 - 1 - 0.1);
    EXPECT_TRUE(state().bubble.untracked());
    advance(0.2);
    EXPECT_FALSE(state().bubble.untracked());
}

TEST_F(MascotControllerTest, EachPeekKindGetsItsFaceForItsTimeOrNothing)
{
    settle();
    struct Case {
        const char* name;
        Peek peek;
        std::optional<E> face;
        std::optional<QString> emote;
        double seconds;
    };
    const Case cases[] = {
        {"greeting", Peek {Peek::Greeting {QStringLiteral("Morning")}}, E::waving, QStringLiteral("👋"), 4},
        {"break nudge", Peek {Peek::BreakNudge {}}, E::coffee, std::nullopt, 8},
        {"warning", Peek {Peek::Message {QStringLiteral("Disk"), QStringLiteral("exclamationmark.triangle")}}, E::sad,
            std::nullopt, 5},
        {"recording", Peek {Peek::Message {QStringLiteral("Rec"), QStringLiteral("record.circle")}}, E::listening,
            std::nullopt, 4},
        {"other message", Peek {Peek::Message {QStringLiteral("Done"), QStringLiteral("checkmark")}}, std::nullopt,
            std::nullopt, 0},
        {"copied", Peek {Peek::Copied {}}, std::nullopt, std::nullopt, 0},
        {"pulse", Peek {Peek::Pulse {}}, std::nullopt, std::nullopt, 0},
        {"timer", Peek {Peek::TimerDone {}}, E::shocked, QStringLiteral("⏰"), 5},
        {"storage low", Peek {Peek::StorageChecked {0, std::nullopt, 0, true}}, E::worried, std::nullopt, 6},
        {"storage fine", Peek {Peek::StorageChecked {0, std::nullopt, 0, false}}, std::nullopt, std::nullopt, 0},
        {"meeting", Peek {Peek::MeetingSuggestion {}}, E::idea, QStringLiteral("🎙️"), 5},
        {"break started", Peek {Peek::BreakStarted {}}, E::content, QStringLiteral("🌿"), 4},
        {"recap", Peek {Peek::DailyRecap {}}, E::starEyes, std::nullopt, 8},
        {"song", Peek {Peek::NowPlaying {}}, E::music, QStringLiteral("🎵"), 3.5},
    };
    for (const Case& c : cases) {
        mascot().rest();
        const E before = state().expression.untracked();
        mascot().react(c.peek);
        if (!c.face) {
            EXPECT_TRUE(resting()) << c.name;
            EXPECT_EQ(state().expression.untracked(), before) << c.name;
            continue;
        }
        EXPECT_EQ(state().expression.untracked(), *c.face) << c.name;
        EXPECT_EQ(state().emote.untracked(), c.emote) << c.name;
        EXPECT_EQ(state().size.untracked(), MascotSize::normal) << c.name;
        advance(c.seconds - 0.1);
        EXPECT_FALSE(resting()) << c.name;
        advance(0.15);
        EXPECT_TRUE(resting()) << c.name << " rests when its time is up";
    }
}

TEST_F(MascotControllerTest, FollowUpFacesAndOverlappingAppearancesKeepToTheLatest)
{
    settle();
    mascot().react(Peek {Peek::ShelfAdded {}});
    advance(1.2);
    EXPECT_EQ(face(), QStringLiteral("laughing")) << "surprise turns to a laugh";

    // A welcome-back yawn replaced within 1.6 s keeps the new face.
    mascot().react(Peek {Peek::WelcomeBack {}});
    advance(1);
    mascot().react(Peek {Peek::BreakNudge {}});
    advance(1);
    EXPECT_EQ(face(), QStringLiteral("coffee"));

    // Two peeks a second apart, of 5 s and 2 s: the mascot ends 2 s after the second.
    mascot().peek(E::happy, std::nullopt, std::nullopt, {}, 5);
    advance(1);
    mascot().peek(E::wink, std::nullopt, std::nullopt, {}, 2);
    advance(1.9);
    EXPECT_FALSE(resting());
    advance(0.15);
    EXPECT_TRUE(resting());

    // Staying off: the end of a peek hides, and the panel goes 0.3 s later with its timer.
    changeSettings([](AppSettings& s) { s.mascotStays = false; });
    mascot().peek(E::happy, std::nullopt, std::nullopt, {}, 2);
    advance(2);
    EXPECT_FALSE(state().shown.untracked());
    EXPECT_TRUE(mascotPanel().visible) << "pulled up first";
    EXPECT_EQ(mascotPanel().inputShape(), QPainterPath()) << "while clicks already go through";
    advance(0.3);
    EXPECT_FALSE(mascotPanel().visible);
    EXPECT_EQ(mascot().frameInterval(), std::nullopt) << "no frame timer while hidden";

    // A rest within the 0.3 s keeps the panel and the timer.
    changeSettings([](AppSettings& s) { s.mascotStays = true; });
    mascot().rest();
    mascot().hide();
    advance(0.1);
    mascot().rest();
    advance(0.5);
    EXPECT_TRUE(mascotPanel().visible);
    EXPECT_EQ(mascot().frameInterval(), 0.125);
}

TEST_F(MascotControllerTest, TheOpenNotchSilencesPeeksUnlessTheAssistantHoldsTheMascot)
{
    settle();
    notch().open(NotchTab::today);
    EXPECT_EQ(face(), QStringLiteral("laughing")) << "the opening greets with a small happy face";
    EXPECT_EQ(state().size.untracked(), MascotSize::small);
    mascot().react(Peek {Peek::TimerDone {}});
    EXPECT_EQ(face(), QStringLiteral("laughing")) << "a peek while open changes nothing";
    advance(2.5);
    EXPECT_TRUE(resting()) << "back to rest while the panel stays open";

    mascot().held = true;
    mascot().peek(E::listening, std::nullopt, std::nullopt, {}, 120);
    EXPECT_EQ(face(), QStringLiteral("listening"));
    EXPECT_EQ(state().size.untracked(), MascotSize::small);
    mascot().held = false;

    // Open to closed waves; through a peek it does not.
    notch().setMode(NotchMode::closed());
    EXPECT_TRUE(state().waving.untracked());
    mascot().rest();
    notch().open(NotchTab::today);
    notch().setMode(NotchMode::prompter());
    notch().setMode(NotchMode::closed());
    EXPECT_FALSE(state().waving.untracked());
}

TEST_F(MascotControllerTest, APeekHeldBackByTheVoiceCardReachesTheMascotAsTheCardCloses)
{
    settle();
    notch().onPeek = [this](const Peek& peek) { mascot().react(peek); };
    notch().setMode(NotchMode::voice());
    send(Peek {Peek::TimerDone {}});
    EXPECT_TRUE(resting()) << "the peek waits behind the card, and so does the mascot";

    // The card goes straight to the waiting peek: the mascot hears closed → peek, never voice → closed.
    notch().endVoice();
    EXPECT_EQ(mode(), NotchMode::peek(Peek {Peek::TimerDone {}}));
    EXPECT_EQ(face(), QStringLiteral("shocked"));
    EXPECT_FALSE(state().waving.untracked());
}

TEST_F(MascotControllerTest, TheRestingFaceFollowsIdleTimeAndYawnsWhenWaking)
{
    settle();
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("neutral"));
    platform.idleTime.seconds = 400;
    advance(1.1);
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("sleeping"));
    platform.idleTime.seconds = 0;
    advance(1.1);
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("yawning")) << "waking up";
    advance(2.1);
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("yawning"));
    advance(0.2);
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("neutral"));

    // Tidying up while resting: cool for 3.5 s without leaving the rest.
    notch().open(NotchTab::today);
    advance(2.5);
    mascot().tidiedUp();
    EXPECT_EQ(face(), QStringLiteral("cool"));
    EXPECT_TRUE(resting());
    advance(3.6);
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("neutral"));
}

TEST_F(MascotControllerTest, TheRestingFaceListensToThePlayersWhateverTheMusicSetting)
{
    changeSettings([](AppSettings& s) { s.musicInNotch = false; });
    settle();
    platform.nowPlayingWatcher.playingNow = true;
    advance(1.1);
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("headphones"));
    platform.nowPlayingWatcher.playingNow = false;
    advance(1.1);
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("neutral"));
}

TEST_F(MascotControllerTest, TheMinutesCheckInWaitsForWorkThenSpeaksAndAsksTheMoodOncePerSlot)
{
    settle();
    changeSettings([](AppSettings& s) { s.moodCheckIns = false; });
    // No session: nothing but the rest.
    advance(26 * 60);
    mascot().considerCheckIn();
    EXPECT_TRUE(resting());
    EXPECT_FALSE(state().bubble.untracked());

    model->start();
    bringToFront(editor);
    workClosed(60);
    mascot().considerCheckIn();
    ASSERT_TRUE(state().bubble.untracked());
    EXPECT_EQ(state().bubble.untracked()->chips.first().title, QStringLiteral("Thanks, Bexo!"));
    mascot().choose(QStringLiteral("ok"));
    EXPECT_TRUE(resting());
    mascot().considerCheckIn();
    EXPECT_FALSE(state().bubble.untracked()) << "not again until 25 minutes have passed";

    // The morning's mood question, once the session is over 20 minutes old.
    changeSettings([](AppSettings& s) { s.moodCheckIns = true; });
    workClosed(21 * 60);
    mascot().considerCheckIn();
    ASSERT_TRUE(state().bubble.untracked());
    EXPECT_EQ(state().bubble.untracked()->title, QStringLiteral("Morning check: how are you feeling?"));
    EXPECT_EQ(stored(QStringLiteral("mood_asked_2024-03-05_am")), QStringLiteral("1"));
    model->settingsStore().set(QStringLiteral("not a log"), QStringLiteral("moods"));
    mascot().choose(QStringLiteral("low"));
    ASSERT_TRUE(state().bubble.untracked());
    EXPECT_EQ(state().bubble.untracked()->title, QStringLiteral("😕  Hang in there. Want a 5-minute breather?"));
    EXPECT_EQ(state().bubble.untracked()->chips.size(), 2);
    EXPECT_EQ(face(), QStringLiteral("sad"));
    const QJsonArray log = QJsonDocument::fromJson(stored(QStringLiteral("moods"))->toUtf8()).array();
    ASSERT_EQ(log.size(), 1) << "text that does not read starts a new log";
    EXPECT_EQ(
        stored(QStringLiteral("moods_unreadable_") + clock.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss"))),
        QStringLiteral("not a log"))
        << "and is kept aside";
    EXPECT_EQ(log.first().toArray().at(1).toString(), QStringLiteral("low"));
    advance(9.9);
    EXPECT_FALSE(resting());
    advance(0.15);
    EXPECT_TRUE(resting());

    mascot().considerCheckIn();
    EXPECT_FALSE(state().bubble.untracked() && state().bubble.untracked()->title.startsWith(QStringLiteral("Morning")))
        << "once per slot";
}

TEST_F(MascotControllerTest, ATickleCyclesFacesAndTheMascotRestsAgainWhenThePointerLeaves)
{
    settle();
    ASSERT_TRUE(resting());
    const QRectF panel = mascotPanel().frame();
    const double notchHeight = notch().state().notchSize.untracked().height();
    platform.globalPointer.at = QPoint(int(panel.center().x()), int(notchHeight + 8));
    mascot().frame();
    EXPECT_TRUE(state().tickled.untracked());
    EXPECT_EQ(face(), QStringLiteral("giggle"));
    EXPECT_EQ(state().emote.untracked(), QStringLiteral("hehe"));
    EXPECT_EQ(state().size.untracked(), MascotSize::small);
    advance(0.9);
    mascot().frame();
    EXPECT_EQ(face(), QStringLiteral("laughing"));

    platform.globalPointer.at = QPoint(100, 500);
    mascot().frame();
    advance(0.4);
    mascot().frame();
    EXPECT_FALSE(state().tickled.untracked());
    EXPECT_EQ(face(), QStringLiteral("blush"));
    advance(1.2);
    EXPECT_TRUE(resting());

    // A bubble on screen: no tickle starts.
    mascot().peek(E::wink, std::nullopt, MascotBubble {QStringLiteral("Hi"), std::nullopt, {}}, {}, 5);
    platform.globalPointer.at = QPoint(int(panel.center().x()), int(notchHeight + 20));
    mascot().frame();
    EXPECT_FALSE(state().tickled.untracked());
}

// A blink ends on the frame nearest to 0.12 s after it began, at either rate of the frame timer and
// whether or not the mascot is still out, without a delayed step of its own. The resting mascot's
// lids move on its own frames: the view asks for no frame of its own for them.
TEST_F(MascotControllerTest, ABlinkEndsOnTheFrameNearestToItsEnd)
{
    settle();
    ASSERT_TRUE(resting());
    const auto viewClock = std::make_shared<viewkit::ManualFrameClock>();
    mascot().view().host().setFrameClock(viewClock);
    const struct {
        const char* name;
        bool peek;
        bool hide;
        int framesShut;
        bool viewFrames;
    } cases[] = {
        {"resting, eight frames a second", false, false, 1, false},
        {"peeking, thirty frames a second", true, false, 4, true},
        {"hidden as it blinks", false, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.peek)
            mascot().peek(E::neutral, std::nullopt, std::nullopt, {}, 30);
        else
            mascot().rest();
        const double interval = mascot().frameInterval().value_or(0);
        ASSERT_GT(interval, 0);
        // What the window shows before the blink, as it draws it.
        viewkit::ViewHost& view = mascot().view().host();
        const QSizeF window(220, 140);
        view.updateNow();
        (void)view.layout(window);
        int waited = 0;
        int pending = steps.pendingCount();
        for (; !state().blinking.untracked() && waited < 200; ++waited) {
            pending = steps.pendingCount();
            advance(interval);
            mascot().frame();
        }
        ASSERT_TRUE(state().blinking.untracked());
        EXPECT_EQ(steps.pendingCount(), pending) << "the blink scheduled a step";
        if (c.hide)
            mascot().hide();
        view.updateNow();
        (void)view.layout(window);
        EXPECT_EQ(viewClock->requestedFrame().has_value(), c.viewFrames);
        int shut = 0;
        for (; state().blinking.untracked() && shut < 10; ++shut) {
            advance(interval);
            mascot().frame();
        }
        EXPECT_EQ(shut, c.framesShut);
    }
}

TEST_F(MascotControllerTest, EyesFollowThePointerAndTheMascotHidesWhenItMayNotShow)
{
    settle();
    mascot().peek(E::neutral, std::nullopt, std::nullopt, {}, 30);
    const QRectF panel = mascotPanel().frame();
    const double notchHeight = notch().state().notchSize.untracked().height();
    platform.globalPointer.at = QPoint(int(panel.left() + 110 + 130), int(notchHeight + 30));
    for (int i = 0; i < 40; ++i)
        mascot().frame();
    EXPECT_NEAR(state().look.untracked().x(), 0.5, 0.01);

    // Hello on demand, from anywhere in the process.
    changeSettings([](AppSettings& s) { s.userName = QStringLiteral("  Ada Lovelace "); });
    MascotHello::sayHi();
    ASSERT_TRUE(state().bubble.untracked());
    EXPECT_EQ(state().bubble.untracked()->title, QStringLiteral("Hi Ada! 👋"));
    EXPECT_EQ(state().bubble.untracked()->detail, std::nullopt) << "under an hour of work";
    EXPECT_TRUE(state().waving.untracked());

    model->isFullscreen = true;
    mascot().frame();
    EXPECT_FALSE(state().shown.untracked());
    advance(0.3);
    EXPECT_FALSE(mascotPanel().visible);
}

// The resting mascot's clock is paused: a gaze that moves less than shows draws nothing, so the
// wandering eyes cost a drawing now and then rather than one each frame.
TEST_F(MascotControllerTest, TheRestingMascotsWanderingEyesAreWrittenOnlyInStepsThatShow)
{
    settle();
    ASSERT_TRUE(resting());
    ASSERT_EQ(face(), QStringLiteral("neutral"));
    platform.globalPointer.at = QPoint(5, 700);
    QList<QPointF> written {state().look.untracked()};
    // Two rounds of the wandering path at eight frames a second.
    const int frames = 8 * 14;
    for (int i = 0; i < frames; ++i) {
        advance(0.125);
        mascot().frame();
        if (state().look.untracked() != written.last())
            written.append(state().look.untracked());
    }
    double left = 1;
    double right = -1;
    for (qsizetype i = 1; i < written.size(); ++i) {
        EXPECT_TRUE(MascotRules::restingFaceMoves(written[i - 1], written[i], scale(MascotSize::tiny))) << i;
        left = std::min(left, written[i].x());
        right = std::max(right, written[i].x());
    }
    EXPECT_GT(right - left, 1) << "the eyes still wander from side to side";
    EXPECT_LT(written.size(), frames / 4);

    // Out at full size the clock runs and the creature is drawn every frame: so is every step.
    mascot().peek(E::neutral, std::nullopt, std::nullopt, {}, 30);
    for (int i = 0; i < 8; ++i) {
        const QPointF before = state().look.untracked();
        advance(1.0 / 30);
        mascot().frame();
        EXPECT_NE(state().look.untracked(), before) << i;
    }
}
