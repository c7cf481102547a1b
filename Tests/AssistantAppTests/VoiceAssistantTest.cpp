#include "Support/EventLoop.h"
#include "Support/LoopbackServer.h"
#include "OstrelCoreTests/Assistant/ChatReply.h"
#include "Support/QStringPrinter.h"
#include "Support/ModelStack.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Dictation/PersonalDictionary.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/VoiceRecognizer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

// The assistant on a real model and database, the platform fakes and a fake recogniser engine;
// what it types is read off the clipboard at each paste keystroke.
class VoiceAssistantTest : public testing::Test {
protected:
    VoiceAssistantTest()
    {
        assistant = std::make_unique<VoiceAssistant>(model, platform.services(), delays);
        assistant->showVoice = [this] { ++shown; };
        assistant->endVoice = [this] { ++ended; };
        platform.syntheticKeys.onPress = [this](const platform::FakeSyntheticKeys::Press& press) {
            if (press.keysym == quint32('v') && press.modifiers == Qt::ControlModifier)
                typed.append(
                    QString::fromUtf8(platform.pasteboard.data(u"text/plain;charset=utf-8"_s).value_or(QByteArray())));
        };
        const platform::RunningApplication editor {101, u"org.gnome.TextEditor"_s, u"Text Editor"_s, {}, true};
        platform.workspace.launch(editor);
        platform.workspace.activate(editor);
    }

    // A focused text field whose text is `before` the caret and `after` it.
    void focusField(const QString& before, const QString& after = {}, const QString& path = u"/field"_s)
    {
        platform::FakeAccessibility::Element field;
        field.role = u"AXTextArea"_s;
        field.editable = true;
        field.value = before + after;
        field.selection = {before.size(), 0};
        platform.accessibility.setFocused(platform.accessibility.add(path, field));
    }

    void useServer(const LoopbackServer& server)
    {
        model.updateSettings([&](AppSettings& s) {
            s.aiProvider = AIProvider::custom;
            s.aiBaseURL = server.url(u"/v1"_s).toString();
        });
    }

    platform::FakeRecognitionRequest& session() { return *platform.speechEngine.sessions.back(); }

    // Press, hold past the hold time, speak `heard` and release; the recogniser's final text follows.
    void hold(const QString& heard)
    {
        assistant->keyDown();
        assistant->begin();
        ASSERT_EQ(assistant->phase.untracked().kind, VoicePhase::Kind::listening);
        session().send({heard, false, {}});
        QCoreApplication::sendPostedEvents();
        platform::FakeRecognitionRequest& last = session();
        assistant->end();
        last.send({heard, true, {}});
    }

    bool waitFor(VoicePhase::Kind kind, int timeoutMs = 10000)
    {
        return waitUntil([&] { return assistant->phase.untracked().kind == kind; }, timeoutMs);
    }

    platform::FakePlatform platform;
    testsupport::ModelStack<> stack {platform.services()};
    AppModel& model = stack.buildModel();
    ManualDelayedSteps delays;
    std::unique_ptr<VoiceAssistant> assistant;
    QStringList typed;
    int shown = 0;
    int ended = 0;
};

TEST_F(VoiceAssistantTest, AHeldQuestionBecomesAnAnswerCard)
{
    LoopbackServer server(chatReply(u"Shakespeare wrote it."_s));
    useServer(server);
    hold(u"who wrote hamlet"_s);
    EXPECT_EQ(assistant->phase.untracked().kind, VoicePhase::Kind::thinking);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::answer));
    EXPECT_EQ(assistant->phase.untracked().text, u"Shakespeare wrote it."_s);
    EXPECT_EQ(assistant->phase.untracked().source, u"Other"_s);
    EXPECT_TRUE(assistant->phase.untracked().question.startsWith(u"Who wrote hamlet"_s));
    EXPECT_TRUE(typed.isEmpty()) << "no field had the focus";
    EXPECT_GT(shown, 0);

    assistant->copyAnswer();
    EXPECT_EQ(platform.pasteboard.data(u"text/plain;charset=utf-8"_s), QByteArray("Shakespeare wrote it."));
    EXPECT_FALSE(platform.pasteboard.markers().testFlag(platform::PasteboardMarker::Own))
        << "the history keeps a copy the user asked for";
    EXPECT_EQ(assistant->phase.untracked().kind, VoicePhase::Kind::idle);
    EXPECT_EQ(ended, 1);
}

TEST_F(VoiceAssistantTest, EachEndingShowsItsCard)
{
    struct Case {
        QString heard;
        VoicePhase::Kind kind;
        QString text;
    };
    const Case cases[] = {
        {u"   "_s, VoicePhase::Kind::notice, u"I didn't catch that. Hold the key a little longer and speak."_s},
        {u"open the pod bay doors please"_s, VoicePhase::Kind::done, {}},
        {u"draft"_s, VoicePhase::Kind::notice,
            u"I couldn't do “Draft”. Try: “open YouTube”, “play lo-fi music”, “message Lenno on WhatsApp "
            u"saying…”, “draft an email to Mirta about…”, “search Google for…”."_s},
        {u"hamlet"_s, VoicePhase::Kind::notice,
            u"I only heard “Hamlet”. Hold the key and say it again, a little closer to the microphone."_s},
        {u"set a timer for 25 minutes"_s, VoicePhase::Kind::answer,
            u"Timer set for 25 min. I'll tell you when it's done."_s},
        {u"who wrote hamlet"_s, VoicePhase::Kind::notice,
            u"I can do timers, GST, sums, weather and your day on my own. For other questions, connect your AI in Settings › Notch."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.heard));
        assistant->dismiss();
        hold(c.heard);
        ASSERT_TRUE(waitUntil([&] { return assistant->phase.untracked().hidesByTime(); }));
        EXPECT_EQ(assistant->phase.untracked().kind, c.kind);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(assistant->phase.untracked().text, c.text);
        }
    }
    EXPECT_TRUE(model.timer.untracked().has_value()) << "the timer started";
}

// The command the Meetings page advertises reaches the application's recorder.
TEST_F(VoiceAssistantTest, SpokenMeetingNotesStartAndStopTheRecorder)
{
    MeetingRecorder recorder(model, platform.services());
    model.meetings = &recorder;
    hold(u"take meeting notes"_s);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::done));
    EXPECT_EQ(assistant->phase.untracked(),
        VoicePhase::done(u"Taking meeting notes"_s,
            u"Let others know you're recording. Say “stop meeting notes” when done."_s, u"record.circle"_s, true));
    EXPECT_TRUE(recorder.isRecording());

    hold(u"stop meeting notes"_s);
    ASSERT_TRUE(waitUntil([&] { return assistant->phase.untracked().text == u"Writing your meeting notes…"_s; }));
    EXPECT_FALSE(recorder.isRecording());
    ASSERT_TRUE(waitUntil([&] { return recorder.state.untracked().kind == MeetingRecorder::State::Kind::idle; }));
    model.meetings = nullptr;
}

TEST_F(VoiceAssistantTest, DictationIsTypedIntoTheFocusedFieldSpacedFromItsNeighbours)
{
    focusField(u"Dear Sam"_s, u"x"_s);
    hold(u"thanks for the notes"_s);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::typed));
    ASSERT_EQ(typed.size(), 1);
    EXPECT_EQ(typed.first(), u" Thanks for the notes. "_s);
    EXPECT_EQ(assistant->phase.untracked().text, u"Thanks for the notes."_s);

    // A command said into a field is typed too, unless the assistant is called by name.
    focusField(u""_s);
    hold(u"open spotify"_s);
    ASSERT_TRUE(waitUntil([&] { return typed.size() == 2; }));
    EXPECT_EQ(typed.last(), u"Open spotify."_s);
    hold(u"hey bexo, open the pod bay doors"_s);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::done));
    EXPECT_EQ(typed.size(), 2);
}

// The key goes down again while the last release still waits for its final words: neither hold's
// dictation is lost, and they are typed in order.
TEST_F(VoiceAssistantTest, AHoldStartedWhileTheLastReleaseWaitsKeepsBothDictations)
{
    focusField(u""_s);
    const auto releaseWithoutFinalWords = [&](const QString& heard) {
        assistant->keyDown();
        assistant->begin();
        session().send({heard, false, {}});
        QCoreApplication::sendPostedEvents();
        assistant->end();
    };
    // A quick tap follows.
    releaseWithoutFinalWords(u"thanks for the notes"_s);
    assistant->keyDown();
    assistant->keyCancelled();
    ASSERT_TRUE(waitUntil([&] { return typed.size() == 1; }));
    EXPECT_EQ(typed.first(), u"Thanks for the notes."_s);

    // A full hold follows, well within the time the first release may wait.
    releaseWithoutFinalWords(u"see you at noon"_s);
    hold(u"bring the slides"_s);
    ASSERT_TRUE(waitUntil([&] { return typed.size() == 3; }, VoiceAssistant::pipelineLimitMs / 10));
    EXPECT_EQ(typed.mid(1), (QStringList {u"See you at noon."_s, u"Bring the slides."_s}));
    ASSERT_TRUE(waitFor(VoicePhase::Kind::typed));
    EXPECT_EQ(assistant->phase.untracked().text, u"Bring the slides."_s);
}

// A recogniser that cannot load ends the hold at once with its reason, not "I didn't catch that",
// whether it fails while the key is held or after it was let go.
TEST_F(VoiceAssistantTest, ARecogniserThatCannotLoadSaysWhyOnce)
{
    const QString reason = u"The speech recogniser could not be loaded: libMissing.so was not found."_s;
    const VoicePhase notice = VoicePhase::notice(reason, u"mic.slash"_s, false);
    assistant->keyDown();
    assistant->begin();
    session().send({{}, true, reason, true});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(assistant->phase.untracked(), notice);
    EXPECT_EQ(platform.speechEngine.sessions.size(), 1u) << "no session after the failed one";
    assistant->end();
    EXPECT_EQ(assistant->phase.untracked(), notice) << "the release changes nothing";

    assistant->dismiss();
    assistant->keyDown();
    assistant->begin();
    assistant->end();
    session().send({{}, true, reason, true});
    ASSERT_TRUE(waitFor(VoicePhase::Kind::notice));
    EXPECT_EQ(assistant->phase.untracked(), notice);
}

// The warm-up comes once the start has settled and starts no recognition: the engine reads its
// model for the first utterance. A key held before the warm-up is heard all the same, and the
// settings name the engine once the warm-up ran.
TEST_F(VoiceAssistantTest, TheTalkKeyWorksBeforeTheWarmUpWhichComesOnceTheStartHasSettled)
{
    focusField(u""_s);
    hold(u"see you at noon"_s);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::typed));
    EXPECT_EQ(typed, QStringList {u"See you at noon."_s});
    const std::size_t sessions = platform.speechEngine.sessions.size();

    delays.advance(VoiceAssistant::warmUpDelaySeconds);
    EXPECT_EQ(platform::VoiceRecognizer::engineName(), u"Fake speech"_s);
    delays.advance(60);
    EXPECT_EQ(platform.speechEngine.sessions.size(), sessions) << "nothing listens without the key";
}

// Making the assistant reads no key; the key of an earlier build moves under its service once the
// start has settled, without a word spoken, so the settings show it there.
TEST_F(VoiceAssistantTest, TheKeyOfAnEarlierBuildMovesOnceTheStartHasSettled)
{
    stack.secrets.setSecret(u"sarvam_api_key"_s, u"sk-legacy"_s);
    delays.advance(VoiceAssistant::warmUpDelaySeconds - 0.5);
    EXPECT_EQ(stack.secrets.secret(u"sarvam_api_key"_s), u"sk-legacy"_s);
    EXPECT_EQ(model.settings.untracked().aiProvider, AIProvider::none);
    delays.advance(0.5);
    EXPECT_EQ(stack.secrets.secret(u"sarvam_api_key"_s), std::nullopt);
    EXPECT_EQ(stack.secrets.secret(AssistantBrain::keyName(AIProvider::sarvam)), u"sk-legacy"_s);
    EXPECT_EQ(model.settings.untracked().aiProvider, AIProvider::sarvam);
}

// A second hold supersedes the first: the first dictation is still typed, first, but only the
// second shows its card.
TEST_F(VoiceAssistantTest, ASecondHoldSupersedesTheFirst)
{
    LoopbackServer slow(QByteArray {}); // holds every question until answered
    useServer(slow);
    hold(u"who wrote hamlet"_s);
    ASSERT_TRUE(waitUntil([&] { return slow.requests().size() == 1; }));

    focusField(u""_s);
    hold(u"see you at noon tomorrow"_s);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::thinking));
    runFor(200);
    EXPECT_TRUE(typed.isEmpty()) << "the second hold routes only after the first";

    slow.answerHeld(chatReply(u"Shakespeare."_s));
    ASSERT_TRUE(waitFor(VoicePhase::Kind::typed));
    EXPECT_EQ(typed, QStringList {u"See you at noon tomorrow."_s});
    runFor(100);
    EXPECT_EQ(assistant->phase.untracked().kind, VoicePhase::Kind::typed) << "the first answer is never shown";
}

// Dictation finished after the user moved to another field is not typed there: it waits on the clipboard.
TEST_F(VoiceAssistantTest, ADictationForAFieldTheUserLeftGoesToTheClipboard)
{
    focusField(u""_s);
    assistant->keyDown();
    assistant->begin();
    // The field the hold is for is read beside the event loop as listening starts.
    ASSERT_TRUE(waitUntil([&] { return assistant->dictating.untracked(); }));
    session().send({u"meet me at the station"_s, false, {}});
    QCoreApplication::sendPostedEvents();
    platform::FakeRecognitionRequest& last = session();
    assistant->end();
    focusField(u""_s, {}, u"/other"_s);
    last.send({u"meet me at the station"_s, true, {}});
    ASSERT_TRUE(waitUntil([&] { return model.peek.untracked().has_value(); }));
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_EQ(platform.pasteboard.data(u"text/plain;charset=utf-8"_s), QByteArray("Meet me at the station."));
    EXPECT_TRUE(model.peek.untracked()->is<Peek::Pulse>());
    EXPECT_EQ(assistant->phase.untracked(),
        VoicePhase::notice(u"Dictation copied: paste it where you want it"_s, u"doc.on.clipboard"_s, false))
        << "the card does not say it was typed";
}

// The address book's names join the recogniser's hints after the user's own words. The book is not
// read at the start, only once the user first talks, beside the event loop: that first hold listens
// at once with the user's own words, and the holds after it have the names too.
TEST_F(VoiceAssistantTest, ContactNamesAreLoadedOnceAsTheUserFirstTalksAndServeTheHoldsAfter)
{
    platform.contacts.cards = {{u"Lenno"_s, u"Kovan"_s, u"Len"_s, {}, {}, {}}};
    model.updateSettings([](AppSettings& s) { s.dictionaryWords = {u"Tavrin"_s}; });
    const QStringList own = PersonalDictionary::words({u"Tavrin"_s}) + PersonalDictionary::hintsOnly();
    delays.advance(VoiceAssistant::warmUpDelaySeconds);
    runFor(50);
    EXPECT_EQ(platform.contacts.availabilityChecks, 0) << "the start leaves the address book alone";

    assistant->keyDown();
    EXPECT_EQ(session().hints, own) << "the first hold does not wait for the book";
    assistant->keyCancelled();
    ASSERT_TRUE(waitUntil([&] { return !assistant->contactNames().isEmpty(); }));
    assistant->keyDown();
    EXPECT_EQ(session().hints, own + QStringList({u"Lenno Kovan"_s, u"Lenno"_s, u"Len"_s}));
    assistant->keyCancelled();
    delays.advance(60);
    runFor(50);
    EXPECT_EQ(platform.contacts.availabilityChecks, 1) << "loaded once";
}

TEST_F(VoiceAssistantTest, KeyEventsChangeNothingWhileThePrompterRunsOrWithoutAMicrophone)
{
    model.prompterActive = true;
    assistant->keyDown();
    assistant->begin();
    EXPECT_TRUE(platform.speechEngine.sessions.empty());
    EXPECT_EQ(assistant->phase.untracked().kind, VoicePhase::Kind::idle);

    model.prompterActive = false;
    platform.microphone.granted = false;
    assistant->keyDown();
    EXPECT_TRUE(platform.speechEngine.sessions.empty());
    assistant->begin();
    EXPECT_EQ(assistant->phase.untracked(),
        VoicePhase::notice(u"No microphone was found. Connect one, then hold the key again."_s, u"mic.slash"_s, false));
    assistant->end();
    EXPECT_EQ(assistant->phase.untracked().kind, VoicePhase::Kind::notice) << "a release outside listening is ignored";
}

TEST_F(VoiceAssistantTest, AQuickTapCancelsTheEarlyStartAndHidesTheCard)
{
    hold(u"   "_s);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::notice));
    assistant->keyDown();
    EXPECT_TRUE(assistant->recognizer().isListening());
    assistant->keyCancelled();
    EXPECT_FALSE(assistant->recognizer().isListening());
    EXPECT_TRUE(assistant->transcript.untracked().isEmpty());
    EXPECT_TRUE(waitFor(VoicePhase::Kind::idle, 3000)) << "hidden 1.5 s after the tap";
}

TEST_F(VoiceAssistantTest, AHoveredCardStaysUntilThePointerLeaves)
{
    hold(u"   "_s);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::notice));
    assistant->setHovered(true);
    runFor(2800);
    EXPECT_EQ(assistant->phase.untracked().kind, VoicePhase::Kind::notice);
    assistant->setHovered(false);
    EXPECT_TRUE(waitFor(VoicePhase::Kind::idle, 4000));
}

TEST_F(VoiceAssistantTest, MeasuredHeightsOnlyForTheCurrentPhaseAndRealChanges)
{
    hold(u"   "_s);
    ASSERT_TRUE(waitFor(VoicePhase::Kind::notice));
    const VoicePhase current = assistant->phase.untracked();
    assistant->measured(120, current);
    const int before = shown;
    assistant->measured(120.5, current);
    assistant->measured(300, VoicePhase::thinking());
    EXPECT_EQ(shown, before);
    EXPECT_EQ(assistant->measuredHeight.untracked()->height, 120);
    assistant->measured(140, current);
    EXPECT_EQ(assistant->measuredHeight.untracked()->height, 140);
}

TEST_F(VoiceAssistantTest, ACorrectionIsLearnedAndAnnounced)
{
    assistant->learn({{u"lenno"_s, u"Lennox"_s}});
    EXPECT_TRUE(model.settings.untracked().dictionaryWords.contains(u"Lennox"_s));
    ASSERT_TRUE(model.peek.untracked().has_value());
    EXPECT_EQ(std::get<Peek::Pulse>(model.peek.untracked()->kind).text, u"Learned “Lennox”"_s);
}

} // namespace
