#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// Weather questions answered from a public weather service (Open-Meteo): whether an utterance
// asks about the weather, the place it names, the two request addresses (a place search, then a
// one-day forecast for the place found) and the sentence made from the forecast. Pure functions
// that never fail; WeatherLookup sends the requests.
namespace ostrel::WeatherQuery {

// The service's endpoints; the request builders take another (a test server) in their place.
QUrl searchEndpoint();
QUrl forecastEndpoint();

bool isWeather(const QString& utterance);
// The place after "in", "at", "for" or "of" at the end of the utterance, letter case as said,
// without trailing time words ("today", "right now" …); none for "here", "my area" and the like.
std::optional<QString> city(const QString& utterance);

std::optional<QUrl> searchURL(const QString& city, const QUrl& endpoint = searchEndpoint());
// None for coordinates that are not finite.
std::optional<QUrl> forecastURL(double latitude, double longitude, const QUrl& endpoint = forecastEndpoint());

// "Pune: partly cloudy, 28°C, feels like 30°C. Today 25–31°C, 40% chance of rain. Humid (74%)."
// from a forecast response body; none when it is no JSON object with a current temperature.
std::optional<QString> describe(const QString& place, const QByteArray& forecast);

// The words for a WMO weather interpretation code.
QString conditions(qint64 code);

} // namespace ostrel::WeatherQuery
