#include "OstrelCore/Voice/WeatherLookup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace ostrel {

namespace {

WeatherLookup::Failure unreachable(const QString& why)
{
    return WeatherLookup::Failure(QStringLiteral("Couldn't reach the weather service: ") + why);
}

WeatherLookup::Failure unknownPlace(const QString& place)
{
    return WeatherLookup::Failure(QStringLiteral("I couldn't find a place called ") + place + u'.');
}

HTTPRequest get(const QUrl& url)
{
    return HTTPRequest::get(url, HTTPClient::defaultTimeoutMilliseconds);
}

// Why a response cannot be read, if it cannot. An error status is the service failing, not a
// place or forecast that does not exist.
std::optional<WeatherLookup::Failure> failureOf(const HTTPClient::Result& result)
{
    if (result.outcome != HTTPClient::Result::Outcome::answered)
        return unreachable(result.description);
    if (result.status < 200 || result.status > 299)
        return unreachable(QStringLiteral("error ") + QString::number(result.status) + u'.');
    return std::nullopt;
}

struct Place {
    QString name;
    double latitude = 0;
    double longitude = 0;
};

// The first place of a search response; its name falls back to the place as spoken.
std::optional<Place> firstPlace(const QByteArray& body, const QString& spoken)
{
    const QJsonArray results = QJsonDocument::fromJson(body).object().value(QStringLiteral("results")).toArray();
    const QJsonObject first = results.first().toObject();
    const QJsonValue latitude = first.value(QStringLiteral("latitude"));
    const QJsonValue longitude = first.value(QStringLiteral("longitude"));
    if (results.isEmpty() || !results.first().isObject() || !latitude.isDouble() || !longitude.isDouble())
        return std::nullopt;
    const QJsonValue name = first.value(QStringLiteral("name"));
    return Place {name.isString() ? name.toString() : spoken, latitude.toDouble(), longitude.toDouble()};
}

} // namespace

WeatherLookup::WeatherLookup(HTTPClient& client)
    : WeatherLookup(client, Endpoints {})
{
}

WeatherLookup::WeatherLookup(HTTPClient& client, Endpoints endpoints)
    : m_client(client)
    , m_endpoints(std::move(endpoints))
{
}

void WeatherLookup::lookUp(const QString& place, Completion done) const
{
    const std::optional<QUrl> search = WeatherQuery::searchURL(place, m_endpoints.search);
    HTTPClient* client = &m_client;
    if (!search) {
        // Still from the event loop, as every other outcome.
        QMetaObject::invokeMethod(
            client, [done] { done(unreachable(QStringLiteral("bad city"))); }, Qt::QueuedConnection);
        return;
    }
    client->send(
        get(*search), [client, place, forecastEndpoint = m_endpoints.forecast, done](const HTTPClient::Result& found) {
            if (std::optional<Failure> failure = failureOf(found))
                return done(*failure);
            const std::optional<Place> named = firstPlace(found.body, place);
            const std::optional<QUrl> forecast
                = named ? WeatherQuery::forecastURL(named->latitude, named->longitude, forecastEndpoint) : std::nullopt;
            if (!forecast)
                return done(unknownPlace(place));

            client->send(get(*forecast), [name = named->name, done](const HTTPClient::Result& described) {
                if (std::optional<Failure> failure = failureOf(described))
                    return done(*failure);
                if (std::optional<QString> sentence = WeatherQuery::describe(name, described.body))
                    return done(*sentence);
                done(Failure(QStringLiteral("The weather service sent nothing back.")));
            });
        });
}

} // namespace ostrel
