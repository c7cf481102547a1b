#include "ResponsivenessTests/Flows.h"

#include "FakeKeyboard.h"
#include "ResponsivenessTests/Heartbeat.h"
#include "ResponsivenessTests/RunningTavrin.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Meetings/MeetingDetector.h"
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "OstrelCore/Scripts/Script.h"
#include "ViewKit/HostingWindow.h"
#include "ViewKit/ViewDriver.h"

#include <QDateTime>
#include <QProcess>
#include <QtConcurrent>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <stdexcept>

using namespace ostrel;

namespace {

// What a person does between two steps; the application's timers and answers come in meanwhile.
constexpr int glance = 800;

void require(bool holds, const char* what)
{
    if (!holds)
        throw std::runtime_error(what);
}

// Waits, as a person would, for `done`, running the event loop as the harness's own.
template <typename Predicate>
void settleUntil(Heartbeat& beat, Predicate done, const char* what)
{
    for (int waited = 0; !done(); waited += 50) {
        require(waited < 20000, what);
        beat.settle(50);
    }
}

// The start's steps that come once the event loop runs: the first tick, the recogniser's warm-up, the
// keys of earlier builds, the first checks of the watchers.
void settleAfterStart(RunningTavrin&, Heartbeat& beat)
{
    beat.settle(10 * glance);
}

void openNotchTabs(RunningTavrin& tavrin, Heartbeat& beat)
{
    NotchController& notch = *tavrin.lifecycle().notch();
    for (const auto& [tab, name] : RawValues<NotchTab>::cases) {
        notch.open(tab);
        beat.settle(glance);
    }
    notch.toggle(std::nullopt);
    beat.settle(glance);
}

void openSettingsPages(RunningTavrin& tavrin, Heartbeat& beat)
{
    // A fresh home starts with the welcome window: its name step, then its permission step.
    viewkit::HostingWindow* welcome = tavrin.lifecycle().welcomeWindow();
    require(welcome, "no welcome window on a fresh home");
    viewkit::ViewDriver driver(*welcome);
    settleUntil(
        beat, [&] { return driver.find(QStringLiteral("What should I call you?")); }, "no name step");
    const viewkit::Element* field = driver.root().findKind(QStringLiteral("TextField"));
    require(field, "no name field");
    driver.type(*field, QStringLiteral("Grace"));
    driver.tap(*driver.find(QStringLiteral("Start")));
    settleUntil(
        beat, [&] { return driver.find(QStringLiteral("Allow Tavrin to help")); }, "no permission step");
    // The step follows the desktop's answers while it shows.
    beat.settle(3 * glance);
    const viewkit::Element* onwards = driver.find(QStringLiteral("Skip for now"));
    if (!onwards)
        onwards = driver.find(QStringLiteral("Done"));
    require(onwards, "no way on from the permission step");
    driver.tap(*onwards);
    // The welcome goes, and the notch opens on the day's story; every page is then opened in turn.
    settleUntil(
        beat, [&] { return !tavrin.lifecycle().welcomeWindow(); }, "the welcome stays after its last step");
    for (const auto& [page, name] : RawValues<AppPage>::cases) {
        tavrin.lifecycle().showApp(page);
        beat.settle(2 * glance);
    }
}

void holdTheTalkKey(RunningTavrin& tavrin, Heartbeat& beat)
{
    tavrin.model().updateSettings([](AppSettings& settings) { settings.talkKey = TalkKey::rightOption; });
    beat.settle(glance);
    FakeKeyboard keys;
    for (int hold = 0; hold < 2; ++hold) {
        keys.down(XK_Alt_R);
        beat.settle(2 * glance);
        keys.up(XK_Alt_R);
        beat.settle(5 * glance);
    }
}

void pressTheVolumeKeys(RunningTavrin&, Heartbeat& beat)
{
    FakeKeyboard keys;
    for (const quint32 key : {XF86XK_AudioRaiseVolume, XF86XK_AudioRaiseVolume, XF86XK_AudioLowerVolume,
             XF86XK_AudioMute, XF86XK_AudioMute, XF86XK_AudioLowerVolume}) {
        keys.down(key);
        keys.up(key);
        beat.settle(glance / 2);
    }
    beat.settle(glance);
}

void runTheTeleprompter(RunningTavrin& tavrin, Heartbeat& beat)
{
    NotchController& notch = *tavrin.lifecycle().notch();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    notch.startPrompter(Script(QStringLiteral("harness"), QStringLiteral("Talk"),
        QStringLiteral("Good morning everyone. Today we look at the week ahead and what each of us plans."), now));
    const std::shared_ptr<PrompterSession> session = notch.state().prompter.untracked();
    require(session != nullptr, "the teleprompter did not start");
    // The 3-2-1 countdown, then the clicks of its buttons: follow the voice, record, stop recording.
    beat.settle(4 * glance);
    session->setFollowVoice(true);
    beat.settle(2 * glance);
    session->toggleRecording();
    beat.settle(3 * glance);
    session->toggleRecording();
    beat.settle(glance);
    session->setFollowVoice(false);
    beat.settle(glance);
    notch.endPrompter(false);
    beat.settle(2 * glance);
}

void letTheMeetingDetectorRun(RunningTavrin& tavrin, Heartbeat& beat)
{
    // Its timer checks every 15 s; these are three of its checks, one after another.
    MeetingRecorder& meetings = *tavrin.model().meetings.untracked();
    for (int check = 0; check < 3; ++check) {
        meetings.detector().considerSuggesting();
        beat.settle(glance);
    }
}

void recordAMeeting(RunningTavrin& tavrin, Heartbeat& beat)
{
    tavrin.model().startMeetingNotes.untracked()(std::nullopt);
    beat.settle(4 * glance);
    tavrin.model().stopMeetingNotes.untracked()();
    beat.settle(4 * glance);
}

// Another program copies `size` bytes of text. That program's work (making the text, handing it to
// xclip) runs beside the application's UI thread, as it would in a process of its own.
void copyFromAnotherProgram(Heartbeat& beat, qsizetype size, char letter)
{
    const QFuture<void> copied = QtConcurrent::run([size, letter] {
        QProcess copier;
        copier.start(
            QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
        copier.waitForStarted();
        copier.write(QByteArray(size, letter));
        copier.waitForBytesWritten(-1);
        copier.closeWriteChannel();
        // xclip stays behind to serve the copy; the process started returns once it has the text.
        copier.waitForFinished(60000);
    });
    settleUntil(
        beat, [&] { return copied.isFinished(); }, "xclip did not take the copy");
}

void copyALargeItem(RunningTavrin& tavrin, Heartbeat& beat)
{
    // Under the clipboard history's 64 MB limit: it joins the history.
    copyFromAnotherProgram(beat, 40 * 1024 * 1024, 'a');
    settleUntil(
        beat,
        [&] {
            const QList<ClipboardItem>& items = tavrin.model().clipboardItems.untracked();
            return !items.isEmpty() && items.first().text && items.first().text->startsWith(u'a');
        },
        "the large copy is not in the clipboard history");
    beat.settle(glance);
    // Over it: refused before it is transferred.
    copyFromAnotherProgram(beat, 80 * 1024 * 1024, 'b');
    beat.settle(6 * glance);
}

} // namespace

const std::vector<Flow>& flows()
{
    static const std::vector<Flow> all {
        {"SettleAfterStart", &settleAfterStart, 0},
        {"OpenTheNotchAndEveryTab", &openNotchTabs},
        {"OpenEverySettingsPageAndThePermissionStep", &openSettingsPages},
        {"HoldTheTalkKey", &holdTheTalkKey},
        {"PressTheVolumeKeys", &pressTheVolumeKeys},
        {"StartAndStopTheTeleprompter", &runTheTeleprompter},
        {"LetTheMeetingDetectorRun", &letTheMeetingDetectorRun},
        {"StartAndStopMeetingNotes", &recordAMeeting},
        {"CopyALargeClipboardItem", &copyALargeItem},
    };
    return all;
}
