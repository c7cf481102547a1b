#include "Support/EventLoop.h"
#include "Support/LoopbackServer.h"
#include "Support/QStringPrinter.h"

#include "OstrelCore/Voice/WeatherLookup.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <optional>

using namespace ostrel;

namespace {

const QByteArray pune = R"({"results":[{"name":"Pune","latitude":18.52,"longitude":73.86,"country":"India"}]})";
const QByteArray forecast = R"({"current":{"temperature_2m":27.6,"apparent_temperature":30.1,"relative_humidity_2m":74,
    "weather_code":2},"daily":{"temperature_2m_max":[31.2],"temperature_2m_min":[24.8],"precipitation_probability_max":[40]}})";

// Both endpoints on one loopback server, which answers the search first and the forecast second.
WeatherLookup::Endpoints endpointsOf(const LoopbackServer& server)
{
    return {server.url("/v1/search"), server.url("/v1/forecast")};
}

// The sentence, or the failure's message.
QString lookUp(const WeatherLookup::Endpoints& endpoints, const QString& place)
{
    HTTPClient client;
    std::optional<WeatherLookup::Result> result;
    WeatherLookup(client, endpoints).lookUp(place, [&result](const WeatherLookup::Result& r) { result = r; });
    if (!waitUntil([&result] { return result.has_value(); }))
        return QStringLiteral("(no completion)");
    if (const auto* failure = std::get_if<WeatherLookup::Failure>(&*result))
        return QStringLiteral("failure: ") + failure->message();
    return std::get<QString>(*result);
}

TEST(WeatherLookup, FindsThePlaceThenDescribesItsForecast)
{
    LoopbackServer server({LoopbackServer::response(200, pune), LoopbackServer::response(200, forecast)});
    EXPECT_EQ(lookUp(endpointsOf(server), "pune"),
        "Pune: partly cloudy, 28°C, feels like 30°C. Today 25–31°C, 40% chance of rain. Humid (74%).");

    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/v1/search?name=pune&count=1&language=en");
    EXPECT_EQ(server.requests()[1].method, "GET");
    EXPECT_TRUE(server.requests()[1].target.startsWith("/v1/forecast?latitude=18.52&longitude=73.86&current="))
        << server.requests()[1].target.constData();
}

TEST(WeatherLookup, EachFailureHasItsOwnMessage)
{
    struct Case {
        const char* why;
        QList<QByteArray> responses;
        const char* said;
    };
    const Case cases[] = {
        {"no place found", {LoopbackServer::response(200, R"({"generationtime_ms":0.5})")},
            "failure: I couldn't find a place called Atlantis."},
        {"empty results", {LoopbackServer::response(200, R"({"results":[]})")},
            "failure: I couldn't find a place called Atlantis."},
        {"place without coordinates",
            {LoopbackServer::response(200, R"({"results":[{"name":"Atlantis","latitude":"1"}]})")},
            "failure: I couldn't find a place called Atlantis."},
        {"search body not JSON", {LoopbackServer::response(200, "<html>busy</html>", "text/html")},
            "failure: I couldn't find a place called Atlantis."},
        {"search error status", {LoopbackServer::response(503, R"({"error":true,"reason":"busy"})")},
            "failure: Couldn't reach the weather service: error 503."},
        {"forecast error status",
            {LoopbackServer::response(200, pune), LoopbackServer::response(400, R"({"error":true})")},
            "failure: Couldn't reach the weather service: error 400."},
        {"malformed forecast", {LoopbackServer::response(200, pune), LoopbackServer::response(200, R"({"current":)")},
            "failure: The weather service sent nothing back."},
        {"forecast without temperature",
            {LoopbackServer::response(200, pune), LoopbackServer::response(200, R"({"current":{}})")},
            "failure: The weather service sent nothing back."},
    };
    for (const Case& c : cases) {
        LoopbackServer server(c.responses);
        EXPECT_EQ(lookUp(endpointsOf(server), "Atlantis"), QString::fromUtf8(c.said)) << c.why;
    }
}

TEST(WeatherLookup, AServiceThatCannotBeReachedSaysWhy)
{
    // A port that was just free and is closed again: the connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QUrl closed(QStringLiteral("http://127.0.0.1:%1/v1/search").arg(probe.serverPort()));
    probe.close();

    const QString said = lookUp({closed, closed}, "Pune");
    EXPECT_TRUE(said.startsWith("failure: Couldn't reach the weather service: ")) << said.toStdString();
    EXPECT_GT(said.size(), QString("failure: Couldn't reach the weather service: ").size()) << said.toStdString();
}

TEST(WeatherLookup, TheDisplayNameFallsBackToThePlaceAsSpoken)
{
    LoopbackServer server({LoopbackServer::response(200, R"({"results":[{"latitude":1,"longitude":2,"name":7}]})"),
        LoopbackServer::response(200, R"({"current":{"temperature_2m":21}})")});
    EXPECT_EQ(lookUp(endpointsOf(server), "Kyiv"), "Kyiv: clear sky, 21°C.");
}

} // namespace
