#include "ActionsTests/ActionRunnerFixture.h"
#include "Support/LoopbackServer.h"
#include "OstrelCoreTests/Assistant/ChatReply.h"

#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Calendar.h"
#include "Platform/Testing/MemorySecretStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

// The runner with a brain whose model is a local OpenAI-compatible server.
class ActionRunnerBrain : public ActionRunnerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = DatabaseManager::open(dir.filePath(u"ostrel.sqlite"_s));
        store = std::make_unique<SettingsStore>(*db, clock, secrets);
        settings.userName = u"Ada"_s;
        brain = std::make_unique<AssistantBrain>(AssistantBrain::Environment {
            *store,
            [this] { return settings; },
            [this](const std::function<void(AppSettings&)>& change) { change(settings); },
            [] { return AssistantContext {}; },
            [] { return Calendar::gregorian(QTimeZone::utc()); },
            http,
        });
        auto deps = dependencies();
        deps.brain = brain.get();
        deps.firstName = [this] { return settings.firstName(); };
        runner = std::make_unique<ActionRunner>(deps);
    }

    void useServer(const LoopbackServer& server)
    {
        settings.aiProvider = AIProvider::custom;
        settings.aiBaseURL = server.url(u"/v1"_s).toString();
    }

    QString opened(const char* key) const
    {
        return QUrlQuery(platform.workspace.opened.value(0))
            .queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }

    QTemporaryDir dir;
    platform::MemorySecretStore secrets;
    std::unique_ptr<DatabaseManager> db;
    std::unique_ptr<SettingsStore> store;
    AppSettings settings;
    std::unique_ptr<AssistantBrain> brain;
};

TEST_F(ActionRunnerBrain, AMessageGoesOutPolishedByTheModel)
{
    LoopbackServer server(chatReply(u"I'm running a bit late, sorry."_s));
    useServer(server);
    const Outcome outcome
        = run(VoiceCommand::Message {MessageApp::whatsapp, std::nullopt, u"im running abit late sorry"_s});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.detail, u"I'm running a bit late, sorry."_s);
    EXPECT_EQ(opened("text"), u"I'm running a bit late, sorry."_s);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(ActionRunnerBrain, WithoutAModelTheMessageGoesAsHeard)
{
    const Outcome outcome
        = run(VoiceCommand::Message {MessageApp::whatsapp, std::nullopt, u"im running abit late sorry"_s});
    EXPECT_EQ(outcome.detail, u"im running abit late sorry"_s);
}

TEST_F(ActionRunnerBrain, TheEmailDraftIsWrittenByTheModelOrPlain)
{
    emailApp = EmailApp::mail;
    LoopbackServer server(
        chatReply(u"SUBJECT: Budget review\nBODY:\nHi Sam,\n\nCan we meet on Friday?\n\nThanks,\nAda"_s));
    useServer(server);
    Outcome outcome = run(VoiceCommand::Email {std::nullopt, u"sam@example.org"_s, u"the budget"_s});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.detail, u"Subject: Budget review"_s);
    EXPECT_EQ(opened("subject"), u"Budget review"_s);
    EXPECT_EQ(opened("body"), u"Hi Sam,\n\nCan we meet on Friday?\n\nThanks,\nAda"_s);

    platform.workspace.opened.clear();
    settings.aiProvider = AIProvider::none;
    outcome = run(VoiceCommand::Email {std::nullopt, u"sam@example.org"_s, u"the budget"_s});
    const EmailDraft plain = EmailDraft::plain(u"sam@example.org"_s, u"the budget"_s, u"Ada"_s);
    EXPECT_EQ(opened("subject"), plain.subject);
    EXPECT_EQ(opened("body"), plain.body);
}

// Changing a draft goes through the model like writing it: a message is rewritten or polished and
// pasted over the old one; an email is rewritten or drafted anew and opened again.
TEST_F(ActionRunnerBrain, DraftEditsAreWrittenByTheModel)
{
    platform.workspace.activate(runningApp(501, u"whatsapp-desktop"_s, u"WhatsApp"_s));
    const auto focusDraft = [&](const QString& text) {
        platform::FakeAccessibility::Element field;
        field.role = u"AXTextArea"_s;
        field.editable = true;
        field.value = text;
        platform.accessibility.setFocused(platform.accessibility.add(u"/field"_s, field));
    };
    runner->remember(
        {RecentAction::Message {MessageApp::whatsapp, u"whatsapp-desktop"_s, u"see you at five"_s, u"Lenno"_s}});
    focusDraft(u"see you at five"_s);
    LoopbackServer server({chatReply(u"I look forward to seeing you at five."_s),
        chatReply(u"I look forward to seeing you at five, at the café."_s),
        chatReply(u"Hi Sam,\n\nCan we meet on Friday? Please bring the slides.\n\nThanks,\nAda"_s),
        chatReply(u"SUBJECT: Quarterly plan\nBODY:\nHi Sam,\n\nLet's go over the quarterly plan.\n\nThanks,\nAda"_s)});
    useServer(server);

    Outcome outcome = run(VoiceCommand::EditDraft {{DraftEdit::Kind::instruction, u"make it more formal"_s}});
    EXPECT_EQ(outcome,
        (Outcome {u"Updated the message. Press Send when it looks right."_s, u"I look forward to seeing you at five."_s,
            u"pencil"_s, true}));
    EXPECT_EQ(platform.pasteboard.text(), u"I look forward to seeing you at five."_s);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].body.contains("make it more formal"));

    // An addition to a message is polished together with it.
    focusDraft(u"I look forward to seeing you at five."_s);
    outcome = run(VoiceCommand::EditDraft {{DraftEdit::Kind::append, u"at the cafe"_s}});
    EXPECT_EQ(outcome.detail, u"I look forward to seeing you at five, at the café."_s);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests()[1].body.contains("I look forward to seeing you at five. at the cafe"));

    // An addition to an email is worked into its body; the subject stays.
    emailApp = EmailApp::mail;
    runner->remember({RecentAction::Email {EmailApp::mail, u"Sam"_s, u"sam@example.org"_s, u"Budget review"_s,
        u"Hi Sam,\n\nCan we meet on Friday?\n\nThanks,\nAda"_s, {}}});
    outcome = run(VoiceCommand::EditDraft {{DraftEdit::Kind::append, u"bring the slides"_s}});
    EXPECT_EQ(outcome,
        (Outcome {u"Opened the changed email as a new draft. Close the old one."_s, u"Subject: Budget review"_s,
            u"envelope.fill"_s, true}));
    EXPECT_EQ(opened("subject"), u"Budget review"_s);
    EXPECT_EQ(opened("body"), u"Hi Sam,\n\nCan we meet on Friday? Please bring the slides.\n\nThanks,\nAda"_s);
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_TRUE(server.requests()[2].body.contains(
        "Add this to the email in the right place, keeping the rest: bring the slides"));

    // Replacing an email drafts a new one to the same person.
    platform.workspace.opened.clear();
    outcome = run(VoiceCommand::EditDraft {{DraftEdit::Kind::replace, u"the quarterly plan"_s}});
    EXPECT_EQ(outcome.detail, u"Subject: Quarterly plan"_s);
    EXPECT_EQ(opened("body"), u"Hi Sam,\n\nLet's go over the quarterly plan.\n\nThanks,\nAda"_s);
    EXPECT_EQ(platform.workspace.opened.value(0).path(), u"sam@example.org"_s);
}

TEST_F(ActionRunnerBrain, WithoutAModelADraftCannotBeReworded)
{
    runner->remember(
        {RecentAction::Email {EmailApp::mail, u"Sam"_s, u"sam@example.org"_s, u"Budget review"_s, u"Hi Sam"_s, {}}});
    const Outcome needsAI {
        u"Changing it like that needs an AI"_s, u"Connect yours in Settings › Notch."_s, u"sparkles"_s, false};
    EXPECT_EQ(run(VoiceCommand::EditDraft {{DraftEdit::Kind::instruction, u"make it shorter"_s}}), needsAI);
    EXPECT_EQ(run(VoiceCommand::EditDraft {{DraftEdit::Kind::append, u"bring the slides"_s}}), needsAI);
    EXPECT_TRUE(platform.workspace.opened.isEmpty());
    EXPECT_EQ(std::get<RecentAction::Email>(runner->recent()->first.what).body, u"Hi Sam"_s);
}

} // namespace
