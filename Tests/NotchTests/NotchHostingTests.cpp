// The notch lent to the teleprompter, the voice card and the clipboard picker, on a real model and
// database, the fake panel and hand-moved delays; keys and scrolls are real Qt events.
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Notch/PrompterInput.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "ViewKit/HostingView.h"

#include "NotchFixture.h"
#include "Support/EventLoop.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWheelEvent>

using namespace ostrel;
using notchtest::NotchTest;

namespace {

const Peek copiedPeek {Peek::Copied {}};
const Peek greetingPeek {Peek::Greeting {QStringLiteral("Good morning, Ada.")}};
const Peek nudgePeek {Peek::BreakNudge {3600}};

Script script(const QString& title)
{
    return Script(title, title, QStringLiteral("Good morning everyone and welcome to the quarterly review."),
        QDateTime(QDate(2024, 3, 5), QTime(8, 0), QTimeZone::utc()));
}

void sendKey(QWidget& to, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&to, &press);
}

// A wheel turned by `angle` eighths of a degree, or a touchpad moved by `pixels`.
QWheelEvent wheel(QPoint pixels, QPoint angle)
{
    return QWheelEvent(
        QPointF(10, 10), QPointF(10, 10), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
}

class NotchHosting : public NotchTest {
protected:
    PrompterSession& session() { return *notch().state().prompter.untracked(); }
    // A recording made where the teleprompter records: in the shelf's own folder.
    QString recording(const QString& title)
    {
        const QString file = model->newVoiceNoteURL(title);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("audio");
        return file;
    }
    bool tourStepDone(TourStep step) { return model->settings.untracked().tourCompleted.contains(step); }
};

} // namespace

TEST_F(NotchHosting, TheTeleprompterTakesThePanelDropsPeeksAndCountsDownFromThree)
{
    notch();
    send(nudgePeek);
    send(greetingPeek);
    ASSERT_EQ(notch().queuedPeeks().size(), 1);

    notch().startPrompter(script(QStringLiteral("Review")));
    EXPECT_EQ(mode(), NotchMode::prompter());
    EXPECT_TRUE(notch().queuedPeeks().isEmpty());
    EXPECT_TRUE(model->prompterActive.untracked());
    EXPECT_TRUE(panel().allowsKey());
    EXPECT_TRUE(panel().key) << "Space and Esc reach it wherever it was started from";
    EXPECT_EQ(panel().frame().size(), QSize(720, 260));
    EXPECT_TRUE(tourStepDone(TourStep::teleprompter));
    EXPECT_EQ(session().script().title, QStringLiteral("Review"));

    send(copiedPeek);
    EXPECT_EQ(mode(), NotchMode::prompter()) << "peeks are dropped while it runs";
    notch().toggle(NotchTab::today);
    notch().openClipboardPicker();
    EXPECT_EQ(mode(), NotchMode::prompter()) << "neither a click nor the clipboard shortcut takes the panel";

    EXPECT_EQ(session().countdown.untracked(), 3);
    steps.advance(1);
    EXPECT_EQ(session().countdown.untracked(), 2);
    steps.advance(2);
    EXPECT_EQ(session().countdown.untracked(), std::nullopt);
    EXPECT_TRUE(session().playing.untracked());
}

TEST_F(NotchHosting, TheSixKeysPlayEndStepTheSpeedAndScrollAndNoOtherIsTaken)
{
    EXPECT_FALSE(notch().handlePrompterKey(Qt::Key_Space)) << "nothing is taken without a run";
    notch().startPrompter(script(QStringLiteral("Review")));
    PrompterSession& run = session();
    run.contentHeight = 5000;

    EXPECT_TRUE(notch().handlePrompterKey(Qt::Key_Space));
    EXPECT_TRUE(run.playing.untracked()) << "Space during the countdown plays at once";
    EXPECT_EQ(run.countdown.untracked(), std::nullopt);
    EXPECT_TRUE(notch().handlePrompterKey(Qt::Key_Space));
    EXPECT_FALSE(run.playing.untracked());

    struct Step {
        int key;
        PrompterSpeed speed;
    };
    // Each end of the speeds keeps its speed and still takes the key.
    for (const Step& step : {Step {Qt::Key_Left, PrompterSpeed::slow}, Step {Qt::Key_Left, PrompterSpeed::slow},
             Step {Qt::Key_Right, PrompterSpeed::normal}, Step {Qt::Key_Right, PrompterSpeed::fast},
             Step {Qt::Key_Right, PrompterSpeed::fast}}) {
        EXPECT_TRUE(notch().handlePrompterKey(step.key));
        EXPECT_EQ(run.speed(), step.speed);
    }

    // 1.4 font sizes a press, at the size of the moment.
    EXPECT_TRUE(notch().handlePrompterKey(Qt::Key_Down));
    EXPECT_TRUE(notch().handlePrompterKey(Qt::Key_Down));
    EXPECT_DOUBLE_EQ(run.accumulatedOffset.untracked(), 2 * 1.4 * 26);
    run.setFontSize(30);
    EXPECT_TRUE(notch().handlePrompterKey(Qt::Key_Up));
    EXPECT_DOUBLE_EQ(run.accumulatedOffset.untracked(), 2 * 1.4 * 26 - 1.4 * 30);

    for (const int other : {int(Qt::Key_A), int(Qt::Key_Return), int(Qt::Key_Tab)})
        EXPECT_FALSE(notch().handlePrompterKey(other)) << other;
}

TEST_F(NotchHosting, KeysAndScrollsOverThePanelMoveTheRunAndThoseElsewherePassBy)
{
    notch().startPrompter(script(QStringLiteral("Review")));
    PrompterSession& run = session();
    run.contentHeight = 5000;
    QWidget& panelView = notch().view();
    QWidget elsewhere;

    struct Scroll {
        QPoint pixels;
        QPoint angle;
        double moved;
    };
    // A touchpad moves the script by its own pixels; a notched wheel by 12 points a notch.
    for (const Scroll& scroll : {Scroll {QPoint(0, -30), QPoint(0, -90), 30}, Scroll {QPoint(), QPoint(0, -120), 12},
             Scroll {QPoint(), QPoint(0, 240), -24}}) {
        const double before = run.accumulatedOffset.untracked();
        QWheelEvent event = wheel(scroll.pixels, scroll.angle);
        EXPECT_TRUE(QApplication::sendEvent(&panelView, &event)) << "the views below never see it";
        EXPECT_DOUBLE_EQ(run.accumulatedOffset.untracked() - before, scroll.moved);
    }

    const double before = run.accumulatedOffset.untracked();
    QWheelEvent outside = wheel(QPoint(0, -30), QPoint(0, -90));
    QApplication::sendEvent(&elsewhere, &outside);
    sendKey(elsewhere, Qt::Key_Space);
    EXPECT_EQ(run.accumulatedOffset.untracked(), before);
    EXPECT_EQ(run.countdown.untracked(), 3) << "a key typed in another window is not the teleprompter's";

    sendKey(panelView, Qt::Key_Space);
    EXPECT_TRUE(run.playing.untracked());
    sendKey(panelView, Qt::Key_Escape);
    EXPECT_EQ(mode(), NotchMode::closed());

    // Once ended, scrolls over the panel are the panel's own again.
    QWheelEvent after = wheel(QPoint(0, -30), QPoint(0, -90));
    QApplication::sendEvent(&panelView, &after);
    EXPECT_EQ(notch().state().prompter.untracked(), nullptr);
}

TEST_F(NotchHosting, EndingGivesThePanelBackAndTheCloseWithScriptsOpensTheScriptsTab)
{
    for (const bool showScripts : {false, true}) {
        notch().startPrompter(script(QStringLiteral("Review")));
        const std::shared_ptr<PrompterSession> run = notch().state().prompter.untracked();
        panel().makeKey();
        steps.advance(3);
        ASSERT_TRUE(run->playing.untracked());

        notch().endPrompter(showScripts);
        EXPECT_EQ(notch().state().prompter.untracked(), nullptr);
        EXPECT_FALSE(run->playing.untracked()) << "the run was ended";
        EXPECT_FALSE(model->prompterActive.untracked());
        EXPECT_FALSE(panel().allowsKey());
        EXPECT_FALSE(panel().key) << "the keyboard goes back to the window that had it";
        EXPECT_EQ(mode(), showScripts ? NotchMode::open() : NotchMode::closed());
        if (showScripts) {
            EXPECT_EQ(model->tab.untracked(), NotchTab::scripts);
        }
        EXPECT_FALSE(notch().handlePrompterKey(Qt::Key_Space));
        notch().setMode(NotchMode::closed());
    }
}

TEST_F(NotchHosting, StartingAnotherScriptEndsTheRunningOneAndCountsDownAgain)
{
    notch().startPrompter(script(QStringLiteral("First")));
    const std::shared_ptr<PrompterSession> first = notch().state().prompter.untracked();
    steps.advance(3);
    ASSERT_TRUE(first->playing.untracked());

    notch().startPrompter(script(QStringLiteral("Second")));
    EXPECT_FALSE(first->playing.untracked());
    EXPECT_EQ(session().script().title, QStringLiteral("Second"));
    EXPECT_EQ(session().countdown.untracked(), 3);
    EXPECT_EQ(mode(), NotchMode::prompter());
    EXPECT_TRUE(model->prompterActive.untracked());

    // One handler only: a scroll moves the new run once.
    session().contentHeight = 5000;
    QWheelEvent event = wheel(QPoint(0, -30), QPoint(0, -90));
    QApplication::sendEvent(&notch().view(), &event);
    EXPECT_DOUBLE_EQ(session().accumulatedOffset.untracked(), 30);
}

TEST_F(NotchHosting, AVoiceNoteGoesOnTheShelfAndTheRunThatRecordedItSaysWhere)
{
    notch().startPrompter(script(QStringLiteral("Review")));
    PrompterSession& run = session();
    const QString location = run.makeRecordingURL();
    EXPECT_TRUE(location.endsWith(QStringLiteral(".m4a")));
    EXPECT_TRUE(location.contains(QStringLiteral("Review")));
    EXPECT_TRUE(run.playSyncClap);

    const struct {
        bool movies;
        QString message;
    } cases[] = {
        {false, QStringLiteral("Voice note (1:05) saved to your Shelf")},
        {true, QStringLiteral("Voice note (1:05) saved to Videos \u203A Tavrin and your Shelf")},
    };
    for (const auto& c : cases) {
        model->updateSettings([&c](AppSettings& s) { s.saveVoiceNotesToMovies = c.movies; });
        clock.advance(60);
        const QString file = recording(QStringLiteral("Review"));
        run.onRecordingFinished(file, 65.4);
        EXPECT_TRUE(waitUntil([&] { return run.message.untracked() == c.message; })) << c.message.toStdString();
        EXPECT_EQ(model->shelfItems.untracked().first().filePath, file);
    }
    EXPECT_EQ(model->shelfItems.untracked().size(), 2);
    EXPECT_EQ(mode(), NotchMode::prompter()) << "the shelf's peek waits out the run";
}

TEST_F(NotchHosting, AVoiceNoteTheShelfRefusesIsToldAndKeptAndOneFinishedAfterTheRunSaysNothing)
{
    notch().startPrompter(script(QStringLiteral("Review")));
    const std::shared_ptr<PrompterSession> run = notch().state().prompter.untracked();
    // Outside the shelf's folder: the shelf refuses it.
    const QString stray = home.filePath(QStringLiteral("stray.m4a"));
    QFile file(stray);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    run->onRecordingFinished(stray, 12);
    EXPECT_TRUE(waitUntil([&] { return run->message.untracked() == QStringLiteral("Couldn't save the voice note"); }));
    EXPECT_TRUE(QFile::exists(stray)) << "the recording is kept";
    EXPECT_TRUE(model->shelfItems.untracked().isEmpty());

    // After the run ended, a refusal is told in a peek, and a saved note only lands on the shelf.
    notch().endPrompter(false);
    run->message = std::nullopt;
    run->onRecordingFinished(stray, 12);
    const NotchMode refusal = NotchMode::peek(
        Peek {Peek::Message {QStringLiteral("Couldn't save the voice note"), Peek::Message::warningSymbol}});
    EXPECT_TRUE(waitUntil([&] {
        steps.advance(0);
        return mode() == refusal;
    }));
    run->onRecordingFinished(recording(QStringLiteral("Review")), 30);
    EXPECT_TRUE(waitUntil([&] { return model->shelfItems.untracked().size() == 1; }));
    EXPECT_EQ(run->message.untracked(), std::nullopt);

    notch().startPrompter(script(QStringLiteral("Later")));
    clock.advance(60);
    run->onRecordingFinished(recording(QStringLiteral("Review")), 30);
    EXPECT_TRUE(waitUntil([&] { return model->shelfItems.untracked().size() == 2; }));
    EXPECT_EQ(session().message.untracked(), std::nullopt) << "only the run that recorded it is told";
}

TEST_F(NotchHosting, TheVoiceCardFollowsItsHeightAndHoldsPeeksUntilItEnds)
{
    QList<std::pair<NotchMode, NotchMode>> changes;
    notch().onModeChange = [&](const NotchMode& from, const NotchMode& to) { changes.append({from, to}); };
    VoiceAssistant assistant(*model, platform.services(), steps);
    assistant.showVoice = [&] { notch().showVoice(assistant); };
    assistant.endVoice = [&] { notch().endVoice(); };

    assistant.phase = VoicePhase::listening();
    notch().showVoice(assistant);
    EXPECT_EQ(mode(), NotchMode::voice());
    EXPECT_EQ(notch().state().voice.untracked(), &assistant);
    EXPECT_EQ(panel().frame().width(), 640);
    EXPECT_NEAR(panel().frame().height(), 30 + assistant.contentHeight(), 1)
        << "the estimate, until the card says how tall it is";
    assistant.measured(120, VoicePhase::listening());
    steps.advance(1);
    EXPECT_EQ(panel().frame().size(), QSize(640, 150));
    EXPECT_FALSE(panel().allowsKey()) << "the card leaves the keyboard where it is";

    send(copiedPeek);
    send(greetingPeek);
    EXPECT_EQ(mode(), NotchMode::voice());
    EXPECT_TRUE(told.isEmpty()) << "queued peeks are told when they show";

    changes.clear();
    assistant.dismiss();
    EXPECT_EQ(mode(), NotchMode::peek(copiedPeek));
    EXPECT_EQ(changes, (QList<std::pair<NotchMode, NotchMode>> {{NotchMode::closed(), NotchMode::peek(copiedPeek)}}));
    EXPECT_EQ(told, QList<Peek> {copiedPeek});
    EXPECT_EQ(notch().queuedPeeks(), QList<Peek> {greetingPeek});

    notch().endVoice();
    EXPECT_EQ(mode(), NotchMode::peek(copiedPeek)) << "ending a card that is not shown does nothing";

    steps.advance(5);
    notch().setMode(NotchMode::closed());
    notch().showVoice(assistant);
    changes.clear();
    notch().endVoice();
    EXPECT_EQ(changes, (QList<std::pair<NotchMode, NotchMode>> {{NotchMode::voice(), NotchMode::closed()}}));

    notch().startPrompter(script(QStringLiteral("Review")));
    notch().showVoice(assistant);
    EXPECT_EQ(mode(), NotchMode::prompter()) << "the teleprompter keeps the panel";
}

TEST_F(NotchHosting, TheClipboardShortcutOpensThePickerWithTheKeyboardAndClosesItOnTheSecondPress)
{
    notch();
    const qint64 focus = model->clipboardSearchFocus.untracked();
    notch().openClipboardPicker();
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::clipboard);
    EXPECT_TRUE(panel().allowsKey());
    EXPECT_TRUE(panel().key);
    EXPECT_EQ(model->clipboardSearchFocus.untracked(), focus + 1);
    EXPECT_TRUE(tourStepDone(TourStep::clipboardShortcut));

    notch().openClipboardPicker();
    EXPECT_EQ(mode(), NotchMode::closed());
    EXPECT_FALSE(panel().key);

    // Open on another tab, the shortcut moves to the clipboard rather than closing.
    notch().open(NotchTab::today);
    notch().openClipboardPicker();
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::clipboard);
    EXPECT_TRUE(panel().key);
}

TEST_F(NotchHosting, APickClosesThePanelAndPastesAMomentLaterOnlyWhenAsked)
{
    for (const bool autoPaste : {true, false}) {
        model->updateSettings([autoPaste](AppSettings& s) { s.autoPaste = autoPaste; });
        platform.syntheticKeys.presses.clear();
        notch().openClipboardPicker();
        notch().finishClipboardPick();
        EXPECT_EQ(mode(), NotchMode::closed());
        EXPECT_FALSE(panel().key) << "the window that had the keyboard has it again before the paste";
        steps.advance(0.14);
        EXPECT_TRUE(platform.syntheticKeys.presses.isEmpty());
        steps.advance(0.02);
        EXPECT_EQ(platform.syntheticKeys.presses.size(), autoPaste ? 1 : 0) << autoPaste;
    }
}
