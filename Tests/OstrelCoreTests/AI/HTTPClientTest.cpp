#include "Support/LoopbackServer.h"
#include "Support/EventLoop.h"

#include "OstrelCore/Services/HTTPClient.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <memory>
#include <optional>

using namespace ostrel;
using Outcome = HTTPClient::Result::Outcome;

namespace {

HTTPRequest post(const QUrl& url, const QByteArray& body, int timeoutMs = 30'000)
{
    HTTPRequest request{"POST", QNetworkRequest(url), body};
    request.request.setRawHeader("Content-Type", "application/json");
    request.request.setRawHeader("x-api-key", "secret");
    request.request.setTransferTimeout(timeoutMs);
    return request;
}

// Sends one request and keeps its result once the completion has run.
struct Sent {
    std::optional<HTTPClient::Result> result;
    int completions = 0;
    HTTPClient::Call call;

    Sent(HTTPClient& client, const HTTPRequest& request)
    {
        call = client.send(request, [this](const HTTPClient::Result& r) {
            result = r;
            ++completions;
        });
    }
    bool finish() { return waitUntil([this] { return result.has_value(); }); }
};

} // namespace

TEST(HTTPClient, DeliversTheResponseAndSendsTheRequestAsBuilt)
{
    LoopbackServer server(LoopbackServer::response(200, R"({"ok":true})"));
    HTTPClient client;
    Sent sent(client, post(server.url("/v1/chat/completions"), R"({"model":"m"})"));

    ASSERT_TRUE(sent.finish());
    EXPECT_EQ(sent.result->outcome, Outcome::answered);
    EXPECT_EQ(sent.result->status, 200);
    EXPECT_EQ(sent.result->body, R"({"ok":true})");
    EXPECT_TRUE(sent.result->description.isEmpty());

    ASSERT_EQ(server.requests().size(), 1);
    const LoopbackServer::Request& received = server.requests().first();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.target, "/v1/chat/completions");
    EXPECT_EQ(received.headers.value("content-type"), "application/json");
    EXPECT_EQ(received.headers.value("x-api-key"), "secret");
    EXPECT_EQ(received.body, R"({"model":"m"})");
}

// An error status is still an answer: the caller reads the service's own explanation from the body.
TEST(HTTPClient, ErrorStatusesAreAnswersWithTheirBodies)
{
    for (int status : {401, 404, 429, 500, 502}) {
        LoopbackServer server(LoopbackServer::response(status, R"({"error":{"message":"nope"}})"));
        HTTPClient client;
        Sent sent(client, post(server.url("/"), "{}"));
        ASSERT_TRUE(sent.finish()) << status;
        EXPECT_EQ(sent.result->outcome, Outcome::answered) << status;
        EXPECT_EQ(sent.result->status, status);
        EXPECT_EQ(sent.result->body, R"({"error":{"message":"nope"}})") << status;
    }
}

TEST(HTTPClient, ASilentServerTimesOut)
{
    LoopbackServer server{QByteArray()};
    HTTPClient client;
    Sent sent(client, post(server.url("/"), "{}", 300));

    ASSERT_TRUE(sent.finish());
    EXPECT_EQ(sent.result->outcome, Outcome::timedOut);
    EXPECT_EQ(sent.result->status, 0);
    EXPECT_EQ(sent.result->description, "The request timed out.");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(HTTPClient, CancellingReportsCancelledOnceAndNeverInsideCancel)
{
    LoopbackServer server{QByteArray()};
    HTTPClient client;
    Sent sent(client, post(server.url("/"), "{}"));
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    EXPECT_TRUE(sent.call.isRunning());

    sent.call.cancel();
    EXPECT_EQ(sent.completions, 0);
    EXPECT_FALSE(sent.call.isRunning());
    ASSERT_TRUE(sent.finish());
    EXPECT_EQ(sent.result->outcome, Outcome::cancelled);
    EXPECT_EQ(sent.result->description, "The request was cancelled.");

    sent.call.cancel(); // a finished call ignores it
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(sent.completions, 1);
}

TEST(HTTPClient, CancellingAFinishedCallKeepsItsAnswer)
{
    LoopbackServer server(LoopbackServer::response(200, "{}"));
    HTTPClient client;
    Sent sent(client, post(server.url("/"), "{}"));
    ASSERT_TRUE(sent.finish());
    sent.call.cancel();
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(sent.result->outcome, Outcome::answered);
    EXPECT_EQ(sent.completions, 1);
}

TEST(HTTPClient, ARefusedConnectionFailsWithADescription)
{
    QUrl closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
    }
    HTTPClient client;
    Sent sent(client, post(closedPort, "{}"));
    ASSERT_TRUE(sent.finish());
    EXPECT_EQ(sent.result->outcome, Outcome::failed);
    EXPECT_EQ(sent.result->status, 0);
    EXPECT_FALSE(sent.result->description.isEmpty());
}

TEST(HTTPClient, DestroyingTheClientDropsRunningCallsWithoutCallingBack)
{
    LoopbackServer server{QByteArray()};
    auto client = std::make_unique<HTTPClient>();
    Sent sent(*client, post(server.url("/"), "{}"));
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));

    client.reset();
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(sent.completions, 0);
    EXPECT_FALSE(sent.call.isRunning());
}
