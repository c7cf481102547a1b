#include "ActionsTests/ActionRunnerFixture.h"

using namespace ostrel;
using Command = platform::MediaPlayerControl::Command;

namespace {

class ActionRunnerCore : public ActionRunnerFixture { };

TEST_F(ActionRunnerCore, AnEmptySequenceIsAnEmptySuccess)
{
    EXPECT_EQ(run(VoiceCommand::Sequence {}), (Outcome {"", std::nullopt, "checkmark.circle", true}));
}

TEST_F(ActionRunnerCore, ASequenceRunsOnAfterAFailureWithAPauseBetweenCommands)
{
    std::optional<Outcome> outcome;
    runner->run(VoiceCommand::Sequence {{VoiceCommand::Media {MediaKey::next}, VoiceCommand::Open {"qqqq zzzz"},
                    VoiceCommand::Media {MediaKey::previous}}},
        [&](const Outcome& done) { outcome = done; });
    EXPECT_EQ(platform.mediaPlayers.sent, QList<Command> {Command::next});
    // The player answers later; the pause starts then.
    ASSERT_TRUE(waitUntil([&] { return delays.pendingCount() == 1; }));
    delays.advance(0.69);
    EXPECT_EQ(delays.pendingCount(), 1);
    delays.advance(0.01);
    EXPECT_EQ(delays.pendingCount(), 1); // the failed open, then the second pause
    EXPECT_FALSE(outcome);
    delays.advance(0.7);
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(platform.mediaPlayers.sent, (QList<Command> {Command::next, Command::previous}));
    EXPECT_EQ(*outcome,
        (Outcome {"Next track · I couldn't find “qqqq zzzz” · Previous track",
            "It isn't installed, or say its name as it appears in your applications menu.", "backward.fill", false}));
}

TEST_F(ActionRunnerCore, MediaKeysGoToAPlayerAndSayWhenThereIsNone)
{
    EXPECT_EQ(run(VoiceCommand::Media {MediaKey::playPause}),
        (Outcome {"Play / pause", std::nullopt, "playpause.fill", true}));
    EXPECT_EQ(run(VoiceCommand::Media {MediaKey::next}), (Outcome {"Next track", std::nullopt, "forward.fill", true}));
    platform.mediaPlayers.playerRunning = false;
    EXPECT_EQ(run(VoiceCommand::Media {MediaKey::previous}),
        (Outcome {"No player is running", std::nullopt, "backward.fill", false}));
    EXPECT_EQ(platform.mediaPlayers.sent, (QList<Command> {Command::playPause, Command::next}));
}

TEST_F(ActionRunnerCore, ANestedBrowserChoiceEndsWithItsInnerCommand)
{
    platform.workspace.installed = {
        {"firefox-esr", "Firefox ESR", "/usr/share/applications/firefox-esr.desktop"},
        {"com.google.Chrome", "Google Chrome", "/usr/share/applications/google-chrome.desktop"},
    };
    const Outcome outcome = run(VoiceCommand::inBrowser("firefox",
        VoiceCommand::Sequence {
            {VoiceCommand::inBrowser("chrome", VoiceCommand::Open {"github"}), VoiceCommand::Open {"netflix"}}}));
    EXPECT_TRUE(outcome.ok) << outcome.title.toStdString();
    ASSERT_EQ(platform.openWith.opened.size(), 1);
    EXPECT_EQ(platform.openWith.opened[0],
        std::pair(QUrl("https://github.com"), QStringLiteral("/usr/share/applications/google-chrome.desktop")));
    EXPECT_EQ(platform.workspace.opened, QList<QUrl> {QUrl("https://www.netflix.com")});
    EXPECT_FALSE(runner->preferredBrowser());

    // A browser that is not installed, or that does not start, leaves the page to the default one.
    run(VoiceCommand::inBrowser("edge", VoiceCommand::Open {"claude"}));
    platform.openWith.works = false;
    run(VoiceCommand::inBrowser("firefox", VoiceCommand::Open {"hotstar"}));
    EXPECT_EQ(
        platform.workspace.opened.mid(1), (QList<QUrl> {QUrl("https://claude.ai"), QUrl("https://www.hotstar.com")}));
}

TEST_F(ActionRunnerCore, FollowUpsCountForFifteenMinutesAndVideoStepsForAnHour)
{
    const VoiceCommand bareClose = VoiceCommand::Close {std::nullopt, CloseKind::any};
    const VoiceCommand namedClose = VoiceCommand::Close {QStringLiteral("notes"), CloseKind::any};
    const VoiceCommand tabClose = VoiceCommand::Close {std::nullopt, CloseKind::tab};
    const VoiceCommand cancel = VoiceCommand::CancelDraft {};
    const VoiceCommand next = VoiceCommand::Play {PlayTarget {PlayTarget::Kind::next}};
    const VoiceCommand music = VoiceCommand::PlayMusic {"jazz", MusicService::youtube};

    EXPECT_TRUE(runner->isFollowUp(music)); // always, even with nothing remembered
    EXPECT_FALSE(runner->isFollowUp(bareClose));
    EXPECT_FALSE(runner->isFollowUp(next));

    runner->remember({RecentAction::Message {MessageApp::whatsapp, std::nullopt, "hi", std::nullopt}});
    clock.advance(899);
    EXPECT_TRUE(runner->hasRecentDraft());
    EXPECT_TRUE(runner->isFollowUp(cancel));
    EXPECT_TRUE(runner->isFollowUp(bareClose));
    EXPECT_FALSE(runner->isFollowUp(namedClose));
    EXPECT_FALSE(runner->isFollowUp(tabClose));
    // A rewrite of a draft under fifteen minutes old becomes a draft edit (which needs a model).
    EXPECT_EQ(run(VoiceCommand::RewriteSelection {"make it formal"}).title,
        QStringLiteral("Changing it like that needs an AI"));
    clock.advance(1);
    EXPECT_FALSE(runner->hasRecentDraft());
    EXPECT_FALSE(runner->isFollowUp(cancel));
    EXPECT_FALSE(runner->isFollowUp(bareClose));
    EXPECT_EQ(run(VoiceCommand::RewriteSelection {"make it formal"}),
        (Outcome {"Select some text first", std::nullopt, "text.cursor", false}));

    runner->remember({RecentAction::App {"org.gnome.TextEditor", "Text Editor"}});
    EXPECT_FALSE(runner->hasRecentDraft());
    EXPECT_TRUE(runner->isFollowUp(bareClose));
    EXPECT_FALSE(runner->isFollowUp(cancel));
}

struct Recorder final : MeetingNotesControl {
    bool isRecording() const override { return recording; }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    bool recording = false;
    int starts = 0;
    int stops = 0;
};

TEST_F(ActionRunnerCore, MeetingNotesStartAndStopByTheRecordersState)
{
    EXPECT_EQ(run(VoiceCommand::MeetingNotes {true}),
        (Outcome {"Meeting notes aren't available", std::nullopt, "xmark.circle", false}));

    Recorder recorder;
    auto deps = dependencies();
    deps.meetings = [&recorder] { return &recorder; };
    runner = std::make_unique<ActionRunner>(deps);
    struct Case {
        bool recording;
        bool start;
        Outcome expected;
        int starts;
        int stops;
    };
    const Case cases[] = {
        {true, true, {"Already taking notes", std::nullopt, "record.circle", true}, 0, 0},
        {false, true,
            {"Taking meeting notes", "Let others know you're recording. Say “stop meeting notes” when done.",
                "record.circle", true},
            1, 0},
        {true, false, {"Writing your meeting notes…", "You'll get them in a moment.", "doc.text", true}, 1, 1},
        {false, false, {"No meeting notes running", std::nullopt, "questionmark.circle", false}, 1, 1},
    };
    for (const Case& test : cases) {
        recorder.recording = test.recording;
        EXPECT_EQ(run(VoiceCommand::MeetingNotes {test.start}), test.expected);
        EXPECT_EQ(recorder.starts, test.starts);
        EXPECT_EQ(recorder.stops, test.stops);
    }
}

} // namespace
