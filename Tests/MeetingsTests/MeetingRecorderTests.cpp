#include "RecorderFixture.h"

#include "Ostrel/Features/Meetings/MeetingDetector.h"
#include "OstrelCore/Meetings/MeetingNotes.h"

#include <QFileInfo>

#include <sndfile.h>

using namespace ostrel;
using namespace modeltest;
using Segment = MeetingNotes::Segment;

namespace {

const auto you = MeetingNotes::Speaker::you;
const auto others = MeetingNotes::Speaker::others;

std::optional<Peek::Message> lastMessage(const QList<Peek>& peeks)
{
    for (auto it = peeks.rbegin(); it != peeks.rend(); ++it) {
        if (const auto* message = std::get_if<Peek::Message>(&it->kind))
            return *message;
    }
    return std::nullopt;
}

std::optional<QUrl> readyNotes(const QList<Peek>& peeks)
{
    for (const Peek& peek : peeks) {
        if (const auto* ready = std::get_if<Peek::MeetingNotesReady>(&peek.kind))
            return ready->notes;
    }
    return std::nullopt;
}

// The frames of a CAF track file read back; -1 when it can't be opened.
qint64 cafFrames(const QString& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return -1;
    sf_close(file);
    return info.samplerate == 16'000 && info.channels == 1 ? qint64(info.frames) : -1;
}

} // namespace

TEST_F(RecorderTest, RecordsBothTracksAndWritesTheNotesFromTheTranscripts)
{
    platform.workspace.activate(application(301, QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom")));
    platform.trackTranscriber.phrases[QStringLiteral("you.caf")]
        = {{0.5, 2.0, you, QStringLiteral("Hey Bexo, start taking notes.")},
            {5.0, 7.0, you, QStringLiteral("can everyone hear me")}};
    platform.trackTranscriber.phrases[QStringLiteral("others.caf")]
        = {{8.0, 10.0, others, QStringLiteral("yes we can")}};
    model->updateSettings(
        [](AppSettings& s) { s.learnedFixes.insert(QStringLiteral("everyone"), QStringLiteral("everybody")); });

    startRecording();
    EXPECT_EQ(recorder->state().app, QStringLiteral("Zoom"));
    EXPECT_EQ(model->meetingStartedAt(), clock.now());
    EXPECT_EQ(
        lastMessage(shownPeeks())->text, QStringLiteral("Taking meeting notes. Let others know you're recording."));
    ASSERT_EQ(recordingFolders().size(), 1);
    const QString folder = QDir(MeetingRecorder::recordingsFolder()).filePath(recordingFolders().first());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/you.caf")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/others.caf")));

    // Starting again while recording changes nothing.
    recorder->start(QStringLiteral("Slack"));
    EXPECT_EQ(recorder->state().app, QStringLiteral("Zoom"));
    EXPECT_EQ(recordingFolders().size(), 1);
    EXPECT_TRUE(shownPeeks().isEmpty());

    speak(2.0);
    callPlays(1.5);
    clock.advance(150);
    stopAndFinish();
    EXPECT_FALSE(model->meetingStartedAt().has_value());
    EXPECT_FALSE(platform.microphone.lastInput->isStarted());
    EXPECT_EQ(
        platform.trackTranscriber.transcribed, (QStringList {QStringLiteral("you.caf"), QStringLiteral("others.caf")}));

    const QStringList notes = notesEntries();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first(), QStringLiteral("2024-03-05 09.00 Zoom call.md"));
    const QString text = notesText(notes.first());
    EXPECT_TRUE(text.startsWith(QStringLiteral("# Zoom call\n\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" · 3 min · Zoom\n"))) << text.toStdString();
    // The command went after the turns were joined (so the turn starts with it), the learned fix
    // is applied, and the turns are in time order.
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("## Transcript\n\n**You** (0:00): can everybody hear me  \n**Others** (0:08): yes we can  \n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("## Summary")));
    // The audio is deleted once the notes are written.
    EXPECT_TRUE(recordingFolders().isEmpty());
    EXPECT_EQ(
        readyNotes(shownPeeks()), QUrl::fromLocalFile(QDir(MeetingRecorder::notesFolder()).filePath(notes.first())));
}

TEST_F(RecorderTest, AShortCallTrackIsNotTranscribedAndTheSummaryComesFromTheHook)
{
    platform.trackTranscriber.phrases[QStringLiteral("you.caf")]
        = {{1.0, 2.0, you, QStringLiteral("ship it on friday")}};
    QStringList asked;
    recorder->summarizeMeeting = [&](const QString& transcript, auto done) {
        asked << transcript;
        done(MeetingNotes::Summary {QStringLiteral("A short call."), {QStringLiteral("Ship on Friday")}, {}});
    };
    startRecording();
    speak(1.0);
    callPlays(0.9);
    stopAndFinish();
    EXPECT_EQ(platform.trackTranscriber.transcribed, QStringList {QStringLiteral("you.caf")});
    EXPECT_EQ(asked, QStringList {QStringLiteral("You (0:01): ship it on friday")});
    const QString text = notesText(notesEntries().value(0));
    EXPECT_TRUE(
        text.contains(QStringLiteral("## Summary\n\nA short call.\n\n## Action items\n\n- [ ] Ship on Friday\n")))
        << text.toStdString();
    EXPECT_TRUE(notesEntries().value(0).endsWith(QStringLiteral(" Meeting.md")));

    // Nothing said: notes without a summary, and no summary asked for.
    platform.trackTranscriber.phrases.clear();
    clock.advance(60);
    startRecording();
    stopAndFinish();
    EXPECT_EQ(asked.size(), 1);
    const QString silent = notesText(notesEntries().value(1));
    EXPECT_TRUE(silent.endsWith(QStringLiteral("## Transcript\n\n_Nothing was heard._\n"))) << silent.toStdString();
}

TEST_F(RecorderTest, KeptAudioFollowsTheNotesNameAndTwoMeetingsOfOneMinuteNeverCollide)
{
    model->updateSettings([](AppSettings& s) { s.keepMeetingAudio = true; });
    platform.trackTranscriber.phrases[QStringLiteral("you.caf")] = {{1.0, 2.0, you, QStringLiteral("first")}};
    for (int i = 0; i < 2; ++i) {
        startRecording(QStringLiteral("Slack"));
        speak(1.0);
        stopAndFinish();
    }
    EXPECT_EQ(notesEntries(),
        (QStringList {QStringLiteral("2024-03-05 09.00 Slack call 2 audio"),
            QStringLiteral("2024-03-05 09.00 Slack call 2.md"), QStringLiteral("2024-03-05 09.00 Slack call audio"),
            QStringLiteral("2024-03-05 09.00 Slack call.md")}));
    const QString kept
        = QDir(MeetingRecorder::notesFolder()).filePath(QStringLiteral("2024-03-05 09.00 Slack call audio"));
    EXPECT_GT(cafFrames(kept + QStringLiteral("/you.caf")), 0);
    EXPECT_EQ(cafFrames(kept + QStringLiteral("/others.caf")), 0);
    EXPECT_TRUE(recordingFolders().isEmpty());
}

TEST_F(RecorderTest, AFailedTranscriptionKeepsTheAudioAndSaysSo)
{
    platform.trackTranscriber.failing << QStringLiteral("you.caf");
    startRecording();
    speak(1.0);
    stopAndFinish();
    const QString name = notesEntries().filter(QStringLiteral(".md")).value(0);
    const QString text = notesText(name);
    EXPECT_TRUE(text.contains(QStringLiteral("could not be transcribed"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Nothing was heard")));
    // Kept beside the notes although the setting is off.
    EXPECT_TRUE(notesEntries().contains(QFileInfo(name).completeBaseName() + QStringLiteral(" audio")));
}

TEST_F(RecorderTest, WithoutTheCallsAudioOnlyTheMicrophoneIsRecorded)
{
    platform.systemAudioTap.failure
        = platform::SystemAudioTap::Failure(QStringLiteral("device"), QStringLiteral("no output"));
    startRecording();
    EXPECT_TRUE(recorder->micOnly());
    EXPECT_EQ(recorder->state().kind, Kind::recording);
    EXPECT_EQ(lastMessage(shownPeeks())->text,
        QStringLiteral("Taking notes of your side only. Check that the sound server is running and plays to an "
                       "output device."));
    stopAndFinish();
    EXPECT_TRUE(recorder->micOnly());
    EXPECT_EQ(platform.trackTranscriber.transcribed, QStringList {QStringLiteral("you.caf")});
    // A new recording starts hopeful again.
    platform.systemAudioTap.failure.reset();
    startRecording();
    EXPECT_FALSE(recorder->micOnly());
}

TEST_F(RecorderTest, FailuresToStartOrToSaveLeaveTheRecorderIdleAndSayWhy)
{
    // No microphone: nothing is left behind.
    platform.microphone.lastInput->currentFormat = std::nullopt;
    recorder->start(std::nullopt);
    EXPECT_EQ(kind(), Kind::idle);
    EXPECT_TRUE(recordingFolders().isEmpty());
    EXPECT_EQ(
        lastMessage(shownPeeks())->text, QStringLiteral("Couldn't start meeting notes: No microphone was found."));
    EXPECT_FALSE(model->meetingStartedAt().has_value());

    // The notes folder can't be made: the tracks stay where they were recorded.
    platform.microphone.lastInput->currentFormat = ostrel::AudioFormat {48'000, 1};
    QDir().mkpath(QFileInfo(MeetingRecorder::notesFolder()).path());
    QFile blocker(MeetingRecorder::notesFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    startRecording();
    speak(1.0);
    stopAndFinish();
    EXPECT_TRUE(lastMessage(shownPeeks())->text.startsWith(QStringLiteral("Couldn't save meeting notes: ")));
    ASSERT_EQ(recordingFolders().size(), 1);
    const QString folder = QDir(MeetingRecorder::recordingsFolder()).filePath(recordingFolders().first());
    EXPECT_GT(cafFrames(folder + QStringLiteral("/you.caf")), 0);
    EXPECT_EQ(cafFrames(folder + QStringLiteral("/others.caf")), 0);

    // Stop while idle does nothing.
    recorder->stop();
    EXPECT_EQ(kind(), Kind::idle);
}

TEST_F(RecorderTest, QuittingWhileRecordingCompletesBothTracksAndKeepsThem)
{
    startRecording();
    speak(2.0);
    callPlays(2.0);
    recorder.reset();
    model->meetings = nullptr;
    EXPECT_FALSE(platform.systemAudioTap.writer);
    ASSERT_EQ(recordingFolders().size(), 1);
    const QString folder = QDir(MeetingRecorder::recordingsFolder()).filePath(recordingFolders().first());
    EXPECT_NEAR(double(cafFrames(folder + QStringLiteral("/you.caf"))), 32'000, 200);
    EXPECT_NEAR(double(cafFrames(folder + QStringLiteral("/others.caf"))), 32'000, 200);
    EXPECT_TRUE(notesEntries().isEmpty());
}

TEST_F(RecorderTest, QuittingWhileTranscribingStopsAtOnceAndTheNextStartWritesTheNotes)
{
    platform.trackTranscriber.endless << QStringLiteral("you.caf");
    platform.trackTranscriber.phrases[QStringLiteral("others.caf")]
        = {{1.0, 2.0, others, QStringLiteral("see you next week")}};
    startRecording(QStringLiteral("Zoom"));
    speak(2.0);
    callPlays(2.0);
    clock.advance(120);
    recorder->stop();
    ASSERT_EQ(recordingFolders().size(), 1);
    const QString folder = QDir(MeetingRecorder::recordingsFolder()).filePath(recordingFolders().first());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(folder + QStringLiteral("/meeting.json")); }));
    // The microphone track never ends on its own: waiting for it would never return.
    recorder.reset();
    model->meetings = nullptr;
    EXPECT_TRUE(notesEntries().isEmpty());
    EXPECT_EQ(recordingFolders().size(), 1);

    platform.trackTranscriber.endless.clear();
    platform.trackTranscriber.phrases[QStringLiteral("you.caf")] = {{0.2, 0.9, you, QStringLiteral("thanks everyone")}};
    clock.advance(3600);
    recorder = std::make_unique<MeetingRecorder>(*model, platform.services());
    model->meetings = recorder.get();
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::processEvents();
        return !QDir(MeetingRecorder::notesFolder()).entryList(QDir::Files).isEmpty() && kind() == Kind::idle;
    }));
    const QStringList notes = QDir(MeetingRecorder::notesFolder()).entryList(QDir::Files);
    ASSERT_EQ(notes.size(), 1);
    const QString text = notesText(notes.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Zoom call"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("thanks everyone"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("see you next week"))) << text.toStdString();
    EXPECT_TRUE(readyNotes(shownPeeks()));
    EXPECT_TRUE(recordingFolders().isEmpty());

    // Made once: a further start finds nothing left to do.
    recorder = std::make_unique<MeetingRecorder>(*model, platform.services());
    model->meetings = recorder.get();
    runFor(300);
    EXPECT_EQ(kind(), Kind::idle);
    EXPECT_EQ(QDir(MeetingRecorder::notesFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(RecorderTest, TheMeetingInFrontIsFoundByItsIdentifierOrItsWindowTitle)
{
    struct Case {
        QString identifier;
        std::optional<QString> title;
        std::optional<QString> meeting;
    };
    const Case cases[] = {
        {QStringLiteral("us.zoom.xos"), QStringLiteral("Anything"), QStringLiteral("Zoom")},
        {QStringLiteral("com.microsoft.teams2"), std::nullopt, QStringLiteral("Microsoft Teams")},
        {QStringLiteral("us.zoom.XOS"), std::nullopt, std::nullopt},
        {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Meet - abc-defg-hij - Mozilla Firefox"),
            QStringLiteral("Google Meet")},
        {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Inbox - Mozilla Firefox"), std::nullopt},
        {QStringLiteral("org.mozilla.firefox"), std::nullopt, std::nullopt},
    };
    pid_t pid = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        platform.workspace.windowTitle = c.title;
        platform.workspace.activate(application(++pid, c.identifier, QStringLiteral("App")));
        EXPECT_EQ(recorder->currentMeetingApp(), c.meeting);
    }
}

TEST_F(RecorderTest, TheDetectorOffersOnceForACallInFront)
{
    MeetingDetector& detector = recorder->detector();
    EXPECT_TRUE(detector.timer().isActive());
    EXPECT_EQ(detector.timer().interval(), 15'000);
    const auto offers = [this] {
        QStringList names;
        for (const Peek& peek : shownPeeks()) {
            if (const auto* offer = std::get_if<Peek::MeetingSuggestion>(&peek.kind))
                names << offer->appName;
        }
        return names;
    };
    const auto zoom = application(501, QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom"));
    const auto slack = application(502, QStringLiteral("com.tinyspeck.slackmacgap"), QStringLiteral("Slack"));
    platform.workspace.activate(zoom);

    // A meeting application in front with the microphone idle is no call.
    detector.considerSuggesting();
    EXPECT_TRUE(offers().isEmpty());
    platform.systemAudioTap.micInUse = true;
    detector.considerSuggesting();
    EXPECT_EQ(offers(), QStringList {QStringLiteral("Zoom")});
    // Once per application for 30 minutes; another application may be offered meanwhile.
    clock.advance(1799);
    detector.considerSuggesting();
    platform.workspace.activate(slack);
    detector.considerSuggesting();
    EXPECT_EQ(offers(), QStringList {QStringLiteral("Slack")});
    platform.workspace.activate(zoom);
    clock.advance(1);
    detector.considerSuggesting();
    EXPECT_EQ(offers(), QStringList {QStringLiteral("Zoom")});

    // Switched off, or while recording: no offer and no probe of the microphone.
    clock.advance(3600);
    model->updateSettings([](AppSettings& s) { s.meetingSuggestions = false; });
    const int probes = platform.systemAudioTap.probes;
    detector.considerSuggesting();
    model->updateSettings([](AppSettings& s) { s.meetingSuggestions = true; });
    startRecording();
    shownPeeks();
    detector.considerSuggesting();
    EXPECT_TRUE(offers().isEmpty());
    EXPECT_EQ(platform.systemAudioTap.probes, probes);
}
