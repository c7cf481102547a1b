#include "BrainFixture.h"

#include "Support/QStringPrinter.h"

#include "OstrelCore/Database/Connection.h"
#include "OstrelCore/Database/Statement.h"

#include <QTcpServer>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

class BrainKeys : public BrainFixture { };

TEST_F(BrainKeys, OlderKeysMoveToTheirServiceOnceTheBrainFirstReadsAKey)
{
    struct Case {
        const char* why;
        AIProvider provider;
        std::optional<QString> shared; // "ai_api_key" of earlier builds
        std::optional<QString> legacy; // "sarvam_api_key"
        std::optional<QString> own; // already under the chosen service
        AIProvider providerAfter;
        std::map<QString, std::optional<QString>> after;
    };
    const QString sarvam = AssistantBrain::keyName(AIProvider::sarvam);
    const QString openAI = AssistantBrain::keyName(AIProvider::openAI);
    const Case cases[] = {
        {"the legacy key becomes the Sarvam key", AIProvider::none, {}, u"sk-legacy"_s, {}, AIProvider::sarvam,
            {{sarvam, u"sk-legacy"_s}, {u"sarvam_api_key"_s, {}}}},
        {"a chosen service drops the legacy key", AIProvider::anthropic, {}, u"sk-legacy"_s, {}, AIProvider::anthropic,
            {{sarvam, {}}, {u"sarvam_api_key"_s, {}}}},
        {"an empty legacy key stays", AIProvider::none, {}, u""_s, {}, AIProvider::none,
            {{sarvam, {}}, {u"sarvam_api_key"_s, u""_s}}},
        {"the shared key goes to the chosen service", AIProvider::openAI, u"sk-shared"_s, {}, {}, AIProvider::openAI,
            {{openAI, u"sk-shared"_s}, {u"ai_api_key"_s, {}}}},
        {"a service's own key wins over the shared one", AIProvider::openAI, u"sk-shared"_s, {}, u"sk-own"_s,
            AIProvider::openAI, {{openAI, u"sk-own"_s}, {u"ai_api_key"_s, {}}}},
        {"a shared key without a service goes, never to a service chosen later", AIProvider::none, u"sk-shared"_s, {},
            {}, AIProvider::none, {{u"ai_api_key"_s, {}}, {openAI, {}}, {sarvam, {}}}},
        {"beside it the legacy key still becomes the Sarvam key", AIProvider::none, u"sk-shared"_s, u"sk-legacy"_s, {},
            AIProvider::sarvam, {{u"ai_api_key"_s, {}}, {sarvam, u"sk-legacy"_s}, {u"sarvam_api_key"_s, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        secrets = {};
        settings = AppSettings::defaults();
        settings.aiProvider = c.provider;
        secrets.setSecret(u"ai_api_key"_s, c.shared);
        secrets.setSecret(u"sarvam_api_key"_s, c.legacy);
        secrets.setSecret(AssistantBrain::keyName(c.provider), c.own);
        AssistantBrain& made = brain();
        // A new brain leaves the keyring alone until it reads a key.
        EXPECT_EQ(secrets.secret(u"ai_api_key"_s), c.shared);
        EXPECT_EQ(secrets.secret(u"sarvam_api_key"_s), c.legacy);
        EXPECT_EQ(settings.aiProvider, c.provider);
        made.speechKey();
        EXPECT_EQ(settings.aiProvider, c.providerAfter);
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(secrets.secret(key), value) << qPrintable(key);
        brain().speechKey(); // a second brain changes nothing more
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(secrets.secret(key), value) << qPrintable(key);
    }
}

TEST_F(BrainKeys, ServiceKeysLiveInTheKeyringNeverInTheTable)
{
    for (AIProvider provider : allCases<AIProvider>) {
        if (provider == AIProvider::none)
            continue;
        const QString name = AssistantBrain::keyName(provider);
        store->set(u"sk-x"_s, name);
        EXPECT_EQ(secrets.secret(name), u"sk-x"_s) << qPrintable(name);
    }
    const qint64 rows = db->read([](Connection& c) {
        Statement count = c.prepare(u"SELECT COUNT(*) AS n FROM users_settings WHERE key LIKE 'ai_api_key%'"_s);
        return count.step() ? count.row().integer(u"n"_s) : -1;
    });
    EXPECT_EQ(rows, 0);
}

// A key saved for one vendor never reaches another vendor or a custom server.
TEST_F(BrainKeys, EachServiceGetsOnlyItsOwnKey)
{
    LoopbackServer server(chat(u"Connected"_s));
    secrets.setSecret(AssistantBrain::keyName(AIProvider::anthropic), u"sk-ant"_s);
    secrets.setSecret(AssistantBrain::keyName(AIProvider::openAI), u"sk-oai"_s);
    useServer(server);
    EXPECT_EQ(await<QString>([&](auto done) { brain().testConnection(done); }),
        u"Other (OpenAI-compatible) answered: Connected"_s);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(server.requests()[0].headers.contains("authorization"));
    EXPECT_FALSE(server.requests()[0].body.contains("sk-"));

    secrets.setSecret(AssistantBrain::keyName(AIProvider::custom), u"  sk-local \n"_s);
    await<QString>([&](auto done) { brain().testConnection(done); });
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].headers.value("authorization"), "Bearer sk-local");
}

TEST_F(BrainKeys, AKeyGoesOverPlainHttpOnlyToThisComputer)
{
    struct Case {
        QString base;
        bool sent;
    };
    LoopbackServer server(chat(u"Connected"_s));
    const QString port = QString::number(server.url(u"/"_s).port());
    const Case cases[] = {
        {u"http://127.0.0.1:"_s + port + u"/v1"_s, true},
        {u"http://localhost:"_s + port + u"/v1"_s, true},
        {u"http://192.0.2.7:"_s + port + u"/v1"_s, false},
        {u"http://example.invalid/v1"_s, false},
    };
    settings.aiProvider = AIProvider::custom;
    secrets.setSecret(AssistantBrain::keyName(AIProvider::custom), u"sk-local"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.base));
        settings.aiBaseURL = c.base;
        const qsizetype before = server.requests().size();
        const std::optional<QString> said = await<QString>([&](auto done) { brain().testConnection(done); });
        EXPECT_EQ(server.requests().size(), before + (c.sent ? 1 : 0));
        if (!c.sent) {
            EXPECT_EQ(said,
                u"Your API key is only sent over https, or to a server on this computer. Use an https "
                u"address in Settings."_s);
        }
    }
}

TEST_F(BrainKeys, TheConnectionTestSaysWhatIsMissingOrWhatCameBack)
{
    LoopbackServer server(
        {chat(u"Connected, and a great deal more than forty characters."_s), LoopbackServer::response(401, "{}")});
    struct Case {
        const char* why;
        AIProvider provider;
        std::optional<QString> key;
        QString said;
    };
    const Case cases[] = {
        {"no service", AIProvider::none, {}, u"Choose a service first."_s},
        {"no key", AIProvider::anthropic, {}, u"Add your API key first."_s},
        {"a key of blanks is no key", AIProvider::anthropic, u" \n\t"_s, u"Add your API key first."_s},
        {"a long reply is cut at 40", AIProvider::custom, {},
            u"Other (OpenAI-compatible) answered: Connected, and a great deal more than fo"_s},
        {"a refused key", AIProvider::custom, u"sk-bad"_s, u"The API key was refused. Check it in Settings › Notch."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        useServer(server);
        settings.aiProvider = c.provider;
        secrets.setSecret(AssistantBrain::keyName(c.provider), c.key);
        EXPECT_EQ(await<QString>([&](auto done) { brain().testConnection(done); }), c.said);
    }
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(BrainKeys, AnUnreachableServiceIsNamedInTheFailure)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    settings.aiProvider = AIProvider::custom;
    settings.aiBaseURL = u"http://127.0.0.1:%1/v1"_s.arg(port);
    const std::optional<QString> said = await<QString>([&](auto done) { brain().testConnection(done); });
    ASSERT_TRUE(said);
    EXPECT_TRUE(said->startsWith(u"Couldn't reach Other (OpenAI-compatible): "_s)) << qPrintable(*said);
}

TEST_F(BrainKeys, TheSpeechKeyIsItsOwnOrTheSameVendorsAIKey)
{
    settings.aiProvider = AIProvider::sarvam;
    secrets.setSecret(AssistantBrain::keyName(AIProvider::sarvam), u"sk-ai"_s);
    EXPECT_EQ(brain().speechKey(), u"sk-ai"_s);
    settings.aiProvider = AIProvider::openAI;
    secrets.setSecret(AssistantBrain::keyName(AIProvider::openAI), u"sk-oai"_s);
    EXPECT_EQ(brain().speechKey(), std::nullopt);
    secrets.setSecret(u"sarvam_speech_key"_s, u" sk-speech "_s);
    EXPECT_EQ(brain().speechKey(), u"sk-speech"_s);
}

} // namespace
