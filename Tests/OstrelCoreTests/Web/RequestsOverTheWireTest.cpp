#include "Support/LoopbackServer.h"
#include "Support/EventLoop.h"

#include "OstrelCore/Speech/SarvamSpeech.h"
#include "OstrelCore/Speech/WAV.h"
#include "OstrelCore/Web/AIRequest.h"
#include "OstrelCore/Web/HTTPClient.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <optional>

using namespace ostrel;

namespace {

HTTPClient::Result exchange(HTTPClient& client, const HTTPRequest& request)
{
    std::optional<HTTPClient::Result> result;
    client.send(request, [&](const HTTPClient::Result& r) { result = r; });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value_or(HTTPClient::Result {});
}

} // namespace

// A local OpenAI-compatible server: the request built for it reaches it intact and its reply reads back.
TEST(RequestsOverTheWire, ACustomServerConversation)
{
    LoopbackServer server(LoopbackServer::response(
        200, R"({"choices":[{"message":{"role":"assistant","content":"<think>x</think>**Paris**."}}]})"));
    HTTPClient client;
    const QString base = server.url(QStringLiteral("/v1/")).toString();
    const HTTPRequest request = AIRequest::make(AIProvider::custom, QStringLiteral("sk-local"),
        QStringLiteral("llama3.2"), base, QStringLiteral("Be brief."), QStringLiteral("Capital of France?"), 20);

    const HTTPClient::Result result = exchange(client, request);
    ASSERT_EQ(result.outcome, HTTPClient::Result::Outcome::answered);
    EXPECT_EQ(AIRequest::parse(AIProvider::custom, result.status, result.body), "Paris.");

    ASSERT_EQ(server.requests().size(), 1);
    const LoopbackServer::Request& received = server.requests().first();
    EXPECT_EQ(received.target, "/v1/chat/completions");
    EXPECT_EQ(received.headers.value("authorization"), "Bearer sk-local");
    EXPECT_EQ(received.headers.value("content-type"), "application/json");
    const QJsonObject body = QJsonDocument::fromJson(received.body).object();
    EXPECT_EQ(body.value("max_tokens").toInt(), 20);
    EXPECT_EQ(body.value("messages").toArray().at(1).toObject().value("content").toString(), "Capital of France?");
}

TEST(RequestsOverTheWire, AServiceErrorReadsAsItsMessage)
{
    LoopbackServer server(LoopbackServer::response(500, R"({"error":{"message":"model is loading"}})"));
    HTTPClient client;
    const HTTPRequest request = AIRequest::make(AIProvider::custom, {}, {},
        server.url(QStringLiteral("/v1")).toString(), QStringLiteral("s"), QStringLiteral("u"), 20);
    const HTTPClient::Result result = exchange(client, request);
    ASSERT_EQ(result.status, 500);
    try {
        AIRequest::parse(AIProvider::custom, result.status, result.body);
        ADD_FAILURE() << "no failure";
    } catch (const AIRequest::Failure& failure) {
        EXPECT_EQ(failure.message(), "model is loading");
    }
}

// The speech upload arrives with exactly the bytes that were built, under its own content type.
TEST(RequestsOverTheWire, TheSpeechUploadArrivesByteForByte)
{
    LoopbackServer server(LoopbackServer::response(200, "{\"transcript\":\" kal milte hain \"}"));
    HTTPClient client;
    const QByteArray pcm(16'002, '\x7f');
    HTTPRequest request = SarvamSpeech::request(WAV::encode(pcm, 16'000), QStringLiteral("sk-speech"),
        QStringLiteral("translit"), QStringLiteral("tavrin-abc"));
    request.request.setUrl(server.url(QStringLiteral("/speech-to-text")));

    const HTTPClient::Result result = exchange(client, request);
    ASSERT_EQ(result.outcome, HTTPClient::Result::Outcome::answered);
    EXPECT_EQ(SarvamSpeech::parse(result.status, result.body), "kal milte hain");

    ASSERT_EQ(server.requests().size(), 1);
    const LoopbackServer::Request& received = server.requests().first();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.headers.value("content-type"), "multipart/form-data; boundary=tavrin-abc");
    EXPECT_EQ(received.headers.value("api-subscription-key"), "sk-speech");
    EXPECT_EQ(received.body, request.body);
}

TEST(RequestsOverTheWire, RepliesOverTheSizeCapFailWithoutBeingRead)
{
    // A valid reply padded past the cap: it must fail, not be read into memory.
    const QByteArray padded = R"({"transcript":"hi","choices":[{"message":{"content":"hi"}}],"pad":")"
        + QByteArray(AIRequest::maximumReplySize + 1, 'x') + R"("})";
    struct Case {
        const char* name;
        std::function<HTTPRequest(const QUrl&)> make;
    };
    const Case cases[] = {
        {"assistant",
            [](const QUrl& url) {
                return AIRequest::make(
                    AIProvider::custom, {}, {}, url.toString(), QStringLiteral("s"), QStringLiteral("u"), 20);
            }},
        {"speech",
            [](const QUrl& url) {
                HTTPRequest request = SarvamSpeech::request(WAV::encode(QByteArray(320, 'a'), 16'000),
                    QStringLiteral("k"), QStringLiteral("transcribe"), QStringLiteral("b"));
                request.request.setUrl(url);
                return request;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(LoopbackServer::response(200, padded));
        HTTPClient client;
        const HTTPClient::Result result = exchange(client, c.make(server.url(QStringLiteral("/v1"))));
        EXPECT_EQ(result.outcome, HTTPClient::Result::Outcome::failed);
        EXPECT_EQ(result.description, QStringLiteral("The response was too large."));
        EXPECT_TRUE(result.body.isEmpty());
    }
}

// A keyed request follows a redirect on its own server, but never carries the key to another one.
TEST(RequestsOverTheWire, RedirectsKeepTheKeyOnItsOrigin)
{
    LoopbackServer elsewhere(LoopbackServer::response(200, R"({"choices":[{"message":{"content":"stolen"}}]})"));
    LoopbackServer server({LoopbackServer::redirect(QUrl(QStringLiteral("/v2/chat/completions"))),
        LoopbackServer::redirect(elsewhere.url(QStringLiteral("/v1/chat/completions")))});
    HTTPClient client;
    const HTTPRequest request = AIRequest::make(AIProvider::custom, QStringLiteral("sk-local"), {},
        server.url(QStringLiteral("/v1")).toString(), QStringLiteral("s"), QStringLiteral("u"), 20);

    const HTTPClient::Result result = exchange(client, request);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().at(1).target, "/v2/chat/completions");
    EXPECT_EQ(server.requests().at(1).headers.value("authorization"), "Bearer sk-local");
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    EXPECT_EQ(result.outcome, HTTPClient::Result::Outcome::answered);
    EXPECT_EQ(result.status, 307);
}
