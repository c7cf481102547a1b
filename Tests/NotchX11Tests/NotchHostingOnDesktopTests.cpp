// The notch lent to the clipboard picker, the teleprompter and the voice card on a real X server
// with openbox: real panel windows, pointer, global shortcut, clipboard and XTest keys, and a real
// text field in another window whose typing must resume after each.
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Keys/KeyHooks.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Linux/X11HotKeys.h"
#include "Platform/Linux/X11Pasteboard.h"
#include "Platform/Linux/XTestSyntheticKeys.h"
#include "Support/ChildProcess.h"
#include "Support/ModelStack.h"
#include "Support/QStringPrinter.h"
#include "ViewKit/Element.h"
#include "ViewKit/ViewDriver.h"

#include <QApplication>
#include <QLineEdit>

#include "RealWindowParts.h"

// Last: Xlib defines names that the view headers use.
#include "X11Windows.h"

#include <X11/keysym.h>

#include <initializer_list>

using namespace ostrel;
using namespace x11test;

namespace {

platform::PlatformServices::Parts desktopParts()
{
    platform::PlatformServices::Parts parts = realWindowParts();
    parts.hotKeys = std::make_unique<platform::X11HotKeys>();
    parts.syntheticKeys = std::make_unique<platform::XTestSyntheticKeys>();
    parts.pasteboard = std::make_unique<platform::X11Pasteboard>();
    return parts;
}

Script review()
{
    // Long enough to scroll in the panel.
    return Script(QStringLiteral("review"), QStringLiteral("Review"),
        QStringLiteral("Good morning everyone and welcome.\n").repeated(60),
        QDateTime(QDate(2024, 3, 5), QTime(8, 0), QTimeZone::utc()));
}

class NotchHostingOnDesktop : public testing::Test, protected testsupport::ModelStack<> {
protected:
    NotchHostingOnDesktop()
        : ModelStack(desktopParts())
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(hand.isOpen());
        ASSERT_TRUE(windowManagerRunning(hand.display()));
        buildModel();
        model->updateSettings([](AppSettings& s) {
            s.openOnHover = false;
            s.autoPaste = true;
            s.clipboardShortcut = ClipboardShortcut::commandShiftV;
        });
        notch = std::make_unique<NotchController>(*model, steps);
        hooks = std::make_unique<KeyHooks>(services, *model);
        hooks->openClipboardPicker = [this] { notch->openClipboardPicker(); };
        hooks->apply(model->settings.untracked());
        ASSERT_EQ(model->clipboardShortcutProblem.untracked(), std::nullopt);

        // The user is typing in another application's window.
        field.setWindowTitle(QStringLiteral("Editor"));
        field.setGeometry(200, 400, 400, 40);
        field.show();
        ASSERT_TRUE(shownOnScreen(field));
        field.activateWindow();
        ASSERT_TRUE(typingInField());
    }

    // The field has the keyboard in Qt's eyes and in the server's: XTest keys go where the server
    // sends them, and Qt may take the field's window for active a moment before the server does.
    bool typingInField()
    {
        return waitUntil([&] {
            Window focus = 0;
            int revertTo = 0;
            XGetInputFocus(hand.display(), &focus, &revertTo);
            return QApplication::focusWidget() == &field && field.isActiveWindow() && focus == field.winId();
        });
    }
    bool panelHasKeyboard()
    {
        return waitUntil([&] { return notch->panel().isKey(); });
    }

    // A key pressed and let go through XTest, with `held` down around it.
    void press(KeySym key, std::initializer_list<KeySym> held = {})
    {
        Display* display = hand.display();
        for (const KeySym modifier : held)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
        for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, *modifier), False, CurrentTime);
        XFlush(display);
    }

    testsupport::ChildProcess windowManager {{"openbox", "--sm-disable"}};
    FakePointer hand;
    QtDelayedSteps steps;
    // Outlives the notch, whose view may still draw its card while it closes.
    std::unique_ptr<VoiceAssistant> assistant;
    std::unique_ptr<NotchController> notch;
    std::unique_ptr<KeyHooks> hooks;
    QLineEdit field;
};

} // namespace

TEST_F(NotchHostingOnDesktop, TheShortcutOpensThePickerWithTheKeyboardAndAPickIsPastedIntoTheFieldThatHadIt)
{
    ASSERT_TRUE(waitFor(
        model->clipboardCaptured(ClipboardContent::text(QStringLiteral("older copy")), QStringLiteral("Mail"))));
    clock.advance(60);
    ASSERT_TRUE(waitFor(model->clipboardCaptured(
        ClipboardContent::text(QStringLiteral("Meet at the north entrance")), QStringLiteral("Mail"))));
    field.setText(QStringLiteral("Note: "));
    field.end(false);

    press(XK_v, {XK_Control_L, XK_Shift_L});
    ASSERT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::open(); }));
    EXPECT_EQ(model->tab.untracked(), NotchTab::clipboard);
    ASSERT_TRUE(panelHasKeyboard());

    // Return picks the newest entry; the panel closes and the pick lands where the user was typing.
    press(XK_Return);
    EXPECT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::closed(); }));
    EXPECT_TRUE(typingInField());
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("Note: Meet at the north entrance"); }))
        << field.text().toStdString();
    EXPECT_EQ(field.text(), QStringLiteral("Note: Meet at the north entrance")) << "pasted once";

    // The shortcut toggles: pressed twice it opens and closes, and the typing goes on in the field.
    press(XK_v, {XK_Control_L, XK_Shift_L});
    ASSERT_TRUE(panelHasKeyboard());
    press(XK_v, {XK_Control_L, XK_Shift_L});
    EXPECT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::closed(); }));
    EXPECT_TRUE(typingInField());
    press(XK_exclam, {XK_Shift_L});
    EXPECT_TRUE(waitUntil([&] { return field.text().endsWith(u'!'); })) << field.text().toStdString();
}

TEST_F(NotchHostingOnDesktop, TheTeleprompterTakesTheKeyboardUntilAClickElsewhereAndGivesItBackWhenEscapeEndsIt)
{
    // Started with a click on Start in the notch's Scripts tab, the way a person starts it.
    ASSERT_TRUE(model->saveScript(review()));
    model->startPrompter = [this](const Script& script) { notch->startPrompter(script); };
    notch->open(NotchTab::scripts);
    ASSERT_TRUE(waitUntil([&] { return notch->panel().serverFrame() == notch->panel().frame(); }));
    viewkit::ViewDriver tab(notch->view());
    const viewkit::Element* startButton = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        notch->view().layoutNow();
        startButton = tab.find(QStringLiteral("Start"));
        return startButton != nullptr;
    }));
    hand.moveTo(notch->view().mapToGlobal(startButton->frame().center().toPoint()));
    // The row under the pointer shows its Edit button once it sees the pointer.
    ASSERT_TRUE(waitUntil([&] {
        notch->view().layoutNow();
        return tab.find(QStringLiteral("Edit")) != nullptr;
    }));
    hand.click();
    ASSERT_TRUE(waitUntil([&] { return notch->state().prompter.untracked() != nullptr; }));
    const std::shared_ptr<PrompterSession> run = notch->state().prompter.untracked();
    ASSERT_TRUE(waitUntil([&] { return notch->panel().serverFrame() == notch->panel().frame(); }));

    // Started, it has the keyboard: Space plays at once and Right speeds up.
    ASSERT_TRUE(panelHasKeyboard());
    press(XK_space);
    EXPECT_TRUE(waitUntil([&] { return run->playing.untracked(); }));
    press(XK_Right);
    EXPECT_TRUE(waitUntil([&] { return run->speed() == PrompterSpeed::fast; }));
    press(XK_Left);
    EXPECT_TRUE(waitUntil([&] { return run->speed() == PrompterSpeed::normal; }));
    // The clock stands still, so only the arrows move the script.
    const double start = run->accumulatedOffset.untracked();
    press(XK_Down);
    EXPECT_TRUE(waitUntil([&] { return run->accumulatedOffset.untracked() > start; }));
    press(XK_Up);
    EXPECT_TRUE(waitUntil([&] { return run->accumulatedOffset.untracked() == start; }));
    EXPECT_EQ(field.text(), QString());

    // Typed in the field after a click there, Space is the field's.
    hand.moveTo(field.geometry().center());
    hand.click();
    ASSERT_TRUE(typingInField());
    press(XK_space);
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral(" "); })) << field.text().toStdString();
    EXPECT_TRUE(run->playing.untracked());

    // A click on the panel gives it the keyboard again.
    hand.moveTo(notch->panel().frame().center());
    hand.click();
    ASSERT_TRUE(panelHasKeyboard());
    press(XK_Escape);
    EXPECT_TRUE(waitUntil([&] { return notch->state().mode.untracked() == NotchMode::closed(); }));
    EXPECT_FALSE(model->prompterActive.untracked());
    EXPECT_TRUE(typingInField());
    press(XK_a);
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral(" a"); })) << field.text().toStdString();
}

TEST_F(NotchHostingOnDesktop, TheVoiceCardShowsAndEndsWithoutTakingTheKeyboard)
{
    assistant = std::make_unique<VoiceAssistant>(*model, services, steps);
    assistant->showVoice = [&] { notch->showVoice(*assistant); };
    assistant->endVoice = [&] { notch->endVoice(); };
    assistant->phase = VoicePhase::typed(QStringLiteral("hello"));
    notch->showVoice(*assistant);
    EXPECT_EQ(notch->state().mode.untracked(), NotchMode::voice());
    EXPECT_TRUE(waitUntil([&] { return notch->panel().serverFrame().value_or(QRect()).width() == 640; }));
    press(XK_b);
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("b"); })) << field.text().toStdString();

    assistant->dismiss();
    EXPECT_EQ(notch->state().mode.untracked(), NotchMode::closed());
    EXPECT_TRUE(typingInField());
    press(XK_c);
    EXPECT_TRUE(waitUntil([&] { return field.text() == QStringLiteral("bc"); })) << field.text().toStdString();
}
