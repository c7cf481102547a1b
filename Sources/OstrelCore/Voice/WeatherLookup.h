#pragma once

#include "OstrelCore/Voice/WeatherQuery.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "OstrelCore/Web/ServiceFailure.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <variant>

namespace ostrel {

// Looks up the weather of a spoken place: the service's place search finds it, then its one-day
// forecast is fetched and described in one sentence. Plain GETs with the client's default time-out.
class WeatherLookup {
public:
    struct Endpoints {
        QUrl search = WeatherQuery::searchEndpoint();
        QUrl forecast = WeatherQuery::forecastEndpoint();
    };
    // Why there is no sentence; the message is shown to the user as is.
    struct Failure : ServiceFailure {
        using ServiceFailure::ServiceFailure;
    };
    // The sentence, or why there is none.
    using Result = std::variant<QString, Failure>;
    using Completion = std::function<void(const Result&)>;

    explicit WeatherLookup(HTTPClient& client);
    WeatherLookup(HTTPClient& client, Endpoints endpoints);

    // `done` runs exactly once, from the event loop, unless the client is destroyed first.
    void lookUp(const QString& place, Completion done) const;

private:
    HTTPClient& m_client;
    Endpoints m_endpoints;
};

} // namespace ostrel
