#include "ActionsTests/ActionRunnerFixture.h"
#include "Support/LoopbackServer.h"
#include "OstrelCoreTests/Assistant/ChatReply.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Services/Assistant/AssistantBrain.h"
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

} // namespace
