// The notch in its teleprompter and voice modes, rendered from the real root view for people to
// look at (build/gallery) and driven through its own controls.
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"

#include "NotchGallery.h"

using namespace ostrel;
using namespace viewkit;
using notchtest::NotchGallery;

namespace {

Script review()
{
    return Script(QStringLiteral("review"), QStringLiteral("Quarterly review"),
        QStringLiteral("Good morning everyone, and welcome to the quarterly review. We shipped the new onboarding, "
                       "cut the crash rate in half and hired two engineers.\n\nLet's start with the numbers."),
        QDateTime(QDate(2024, 3, 5), QTime(8, 0), QTimeZone::utc()));
}

const QSizeF prompterDesktop(900, 300);
const QSizeF voiceDesktop(820, 200);

} // namespace

TEST_F(NotchGallery, TheTeleprompterFillsItsShapeAndItsCloseControlsEndTheRun)
{
    notch().startPrompter(review());
    EXPECT_EQ(notch().state().shapeSize(false), QSizeF(720, 260));
    EXPECT_EQ(notch().state().bottomRadius(QSizeF(720, 260)), 26);
    {
        // A rendering follows the state while it lives: it goes before the state changes.
        const Rendering rendering = draw(false, prompterDesktop);
        EXPECT_NE(rendering.root().findText(QStringLiteral("Quarterly review")), nullptr);
        EXPECT_NE(rendering.root().findAccessibilityLabel(QStringLiteral("Starting in 3")), nullptr);
    }
    saveBoth(QStringLiteral("prompter"), prompterDesktop);

    tap(QStringLiteral("Close (Esc)"));
    EXPECT_EQ(mode(), NotchMode::closed());
    EXPECT_FALSE(model->prompterActive.untracked());

    notch().startPrompter(review());
    drive();
    tap(QStringLiteral("Scripts"));
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::scripts);
}

TEST_F(NotchGallery, TheVoiceCardShowsOnASolidShapeAndItsDoneButtonEndsVoiceMode)
{
    VoiceAssistant assistant(*model, platform.services(), steps);
    assistant.showVoice = [&] { notch().showVoice(assistant); };
    assistant.endVoice = [&] { notch().endVoice(); };
    assistant.transcript = QStringLiteral("What's on my calendar after lunch");
    assistant.phase = VoicePhase::listening();
    assistant.level = 0.6f;
    notch().showVoice(assistant);
    saveBoth(QStringLiteral("voice-listening"), voiceDesktop);

    assistant.phase = VoicePhase::answer(QStringLiteral("What's on my calendar after lunch"),
        QStringLiteral("You have the design review at 2 pm and a call with Priya at 4."), QStringLiteral("Calendar"));
    {
        const Rendering rendering = draw(true, voiceDesktop);
        EXPECT_NE(
            rendering.root().findText(QStringLiteral("You have the design review at 2 pm and a call with Priya at 4.")),
            nullptr);
    }
    saveBoth(QStringLiteral("voice-answer"), voiceDesktop);

    tap(QStringLiteral("Done"));
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(NotchGallery, AHostingModeWithNothingToHostKeepsItsShapeButShowsNothing)
{
    for (const NotchMode& hosting : {NotchMode::prompter(), NotchMode::voice()}) {
        notch().setMode(hosting);
        const QSizeF size = notch().state().shapeSize(false);
        EXPECT_EQ(size, hosting == NotchMode::prompter() ? QSizeF(720, 260) : QSizeF(640, 92));
        const Rendering rendering = draw(false, prompterDesktop);
        EXPECT_EQ(rendering.root().findKind(QStringLiteral("text")), nullptr);
        // The black shape reaches down to its full height at the centre.
        EXPECT_LT(
            rendering.image.pixelColor(int(prompterDesktop.width()), int(size.height() * 2 - 10)).lightness(), 40);
    }
}
