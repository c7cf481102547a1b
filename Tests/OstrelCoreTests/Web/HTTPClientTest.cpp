#include "Support/LoopbackServer.h"
#include "Support/EventLoop.h"

#include "OstrelCore/Web/HTTPClient.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <memory>
#include <optional>

using namespace ostrel;
using Outcome = HTTPClient::Result::Outcome;

namespace {

HTTPRequest post(const QUrl& url, const QByteArray& body, int timeoutMs = 30'000)
{
    HTTPRequest request {"POST", QNetworkRequest(url), body};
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
    bool finish()
    {
        return waitUntil([this] { return result.has_value(); });
    }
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

// A request with a size limit ends as failed once the body outgrows it, whether the server
// announces the length or not; a body within the limit arrives with its content type.
TEST(HTTPClient, BodiesOverTheLimitFail)
{
    const QByteArray big(64 * 1024, 'x');
    // Chunked: the length is not known before the body comes.
    const QByteArray unannounced = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n"
        + QByteArray::number(big.size(), 16) + "\r\n" + big + "\r\n0\r\n\r\n";
    const struct {
        const char* what;
        QByteArray response;
        qint64 limit;
        Outcome outcome;
    } cases[] = {
        {"announced and too large", LoopbackServer::response(200, big, "image/png"), 1024, Outcome::failed},
        {"unannounced and too large", unannounced, 1024, Outcome::failed},
        {"exactly the limit", LoopbackServer::response(200, big, "image/png"), big.size(), Outcome::answered},
        {"no limit", unannounced, -1, Outcome::answered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(c.response);
        HTTPClient client;
        HTTPRequest get {"GET", QNetworkRequest(server.url("/art.png")), {}};
        get.maximumBodySize = c.limit;
        Sent sent(client, get);
        ASSERT_TRUE(sent.finish());
        EXPECT_EQ(sent.result->outcome, c.outcome);
        if (c.outcome == Outcome::answered) {
            EXPECT_EQ(sent.result->body, big);
            EXPECT_EQ(sent.result->contentType, "image/png");
        } else {
            EXPECT_TRUE(sent.result->body.isEmpty());
            EXPECT_EQ(sent.result->description, QStringLiteral("The response was too large."));
        }
    }
}

TEST(HTTPClient, ASilentServerTimesOut)
{
    LoopbackServer server {QByteArray()};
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
    LoopbackServer server {QByteArray()};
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
    LoopbackServer server {QByteArray()};
    auto client = std::make_unique<HTTPClient>();
    Sent sent(*client, post(server.url("/"), "{}"));
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));

    client.reset();
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(sent.completions, 0);
    EXPECT_FALSE(sent.call.isRunning());
}
