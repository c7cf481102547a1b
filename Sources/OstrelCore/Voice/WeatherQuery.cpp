#include "OstrelCore/Voice/WeatherQuery.h"

#include "OstrelCore/Support/Trim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ostrel::WeatherQuery {

namespace {

using QueryItems = std::initializer_list<std::pair<const char*, QString>>;

// `endpoint` with the query items in order, each value encoded whole: a "%" or "+" in a place
// name is part of the name, never an escape or a space.
std::optional<QUrl> withQuery(const QUrl& endpoint, QueryItems items)
{
    QUrlQuery query;
    for (const auto& [name, value] : items) {
        QString literal = value;
        literal.replace(u'%', QStringLiteral("%25")).replace(u'+', QStringLiteral("%2B"));
        query.addQueryItem(QString::fromLatin1(name), literal);
    }
    QUrl url = endpoint;
    url.setQuery(query);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString coordinate(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Halves away from zero, "-" below zero, never "-0".
QString rounded(double value)
{
    const QString text = QString::number(std::round(value), 'f', 0);
    return text == u"-0" ? QStringLiteral("0") : text;
}

std::optional<double> numberIn(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

bool isWhole(const QJsonValue& value)
{
    return value.isDouble() && std::trunc(value.toDouble()) == value.toDouble() && std::abs(value.toDouble()) < 1e15;
}

std::optional<qint64> wholeNumberIn(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!isWhole(value))
        return std::nullopt;
    return qint64(value.toDouble());
}

// The first element of an array made only of values that `fits`; none for an empty array.
template <typename Fits>
std::optional<double> firstOf(const QJsonObject& object, const char* key, Fits fits)
{
    const QJsonArray array = object.value(QLatin1String(key)).toArray();
    if (array.isEmpty() || !std::all_of(array.begin(), array.end(), [&fits](const QJsonValue& v) { return fits(v); }))
        return std::nullopt;
    return array.first().toDouble();
}

bool isNumber(const QJsonValue& value)
{
    return value.isDouble();
}

} // namespace

QUrl searchEndpoint()
{
    return QUrl(QStringLiteral("https://geocoding-api.open-meteo.com/v1/search"));
}

QUrl forecastEndpoint()
{
    return QUrl(QStringLiteral("https://api.open-meteo.com/v1/forecast"));
}

bool isWeather(const QString& utterance)
{
    static const QStringList words {
        "weather",
        "temperature",
        "forecast",
        "humid",
        "how hot",
        "how cold",
        "raining",
        "going to rain",
        "will it rain",
    };
    const QString lowered = utterance.toLower();
    return std::any_of(words.begin(), words.end(), [&lowered](const QString& word) { return lowered.contains(word); });
}

std::optional<QString> city(const QString& utterance)
{
    QString text = utterance.trimmed();
    while (!text.isEmpty() && QStringView(u".?!").contains(text.back()))
        text.chop(1);

    static const QRegularExpression place(
        QStringLiteral(
            R"(\b(?:in|at|for|of)\s+([A-Za-z][A-Za-z .'-]*?)(?:\s+(?:today|tomorrow|tonight|now|right now|this week|this evening|currently))?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch found = place.match(text);
    if (!found.hasMatch())
        return std::nullopt;

    static const QStringList noPlaces {
        "the morning",
        "the evening",
        "the afternoon",
        "here",
        "my area",
        "my city",
        "my location",
        "general",
    };
    const QString name = Trim::characters(found.captured(1), u" \t");
    if (name.isEmpty() || noPlaces.contains(name.toLower()))
        return std::nullopt;
    return name;
}

std::optional<QUrl> searchURL(const QString& city, const QUrl& endpoint)
{
    return withQuery(endpoint, {{"name", city}, {"count", QStringLiteral("1")}, {"language", QStringLiteral("en")}});
}

std::optional<QUrl> forecastURL(double latitude, double longitude, const QUrl& endpoint)
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return std::nullopt;
    return withQuery(endpoint,
        {
            {"latitude", coordinate(latitude)},
            {"longitude", coordinate(longitude)},
            {"current",
                QStringLiteral("temperature_2m,apparent_temperature,relative_humidity_2m,weather_code,wind_speed_10m")},
            {"daily", QStringLiteral("temperature_2m_max,temperature_2m_min,precipitation_probability_max")},
            {"forecast_days", QStringLiteral("1")},
            {"timezone", QStringLiteral("auto")},
        });
}

std::optional<QString> describe(const QString& place, const QByteArray& forecast)
{
    const QJsonDocument document = QJsonDocument::fromJson(forecast);
    const QJsonObject current = document.object().value(QStringLiteral("current")).toObject();
    const std::optional<double> temperature = numberIn(current, "temperature_2m");
    if (!document.isObject() || !temperature)
        return std::nullopt;

    const qint64 code = wholeNumberIn(current, "weather_code").value_or(0);
    QString sentence = place + QStringLiteral(": ") + conditions(code) + QStringLiteral(", ") + rounded(*temperature)
        + QStringLiteral("°C");
    if (const std::optional<double> feelsLike = numberIn(current, "apparent_temperature");
        feelsLike && std::abs(*feelsLike - *temperature) >= 2)
        sentence += QStringLiteral(", feels like ") + rounded(*feelsLike) + QStringLiteral("°C");
    sentence += u'.';

    const QJsonValue dailyValue = document.object().value(QStringLiteral("daily"));
    const QJsonObject daily = dailyValue.toObject();
    const std::optional<double> highest = firstOf(daily, "temperature_2m_max", isNumber);
    const std::optional<double> lowest = firstOf(daily, "temperature_2m_min", isNumber);
    if (dailyValue.isObject() && highest && lowest) {
        sentence += QStringLiteral(" Today ") + rounded(*lowest) + QStringLiteral("–") + rounded(*highest)
            + QStringLiteral("°C");
        if (const std::optional<double> rain = firstOf(daily, "precipitation_probability_max", isWhole);
            rain && *rain >= 20)
            sentence += QStringLiteral(", ") + QString::number(qint64(*rain)) + QStringLiteral("% chance of rain");
        sentence += u'.';
    }

    if (const std::optional<qint64> humidity = wholeNumberIn(current, "relative_humidity_2m");
        humidity && *humidity > 69)
        sentence += QStringLiteral(" Humid (") + QString::number(*humidity) + QStringLiteral("%).");
    return sentence;
}

QString conditions(qint64 code)
{
    switch (code) {
    case 0: return QStringLiteral("clear sky");
    case 1: return QStringLiteral("mostly clear");
    case 2: return QStringLiteral("partly cloudy");
    case 3: return QStringLiteral("overcast");
    case 45:
    case 48: return QStringLiteral("foggy");
    case 51:
    case 53:
    case 55:
    case 56:
    case 57: return QStringLiteral("drizzle");
    case 61:
    case 63:
    case 66: return QStringLiteral("rain");
    case 65:
    case 67: return QStringLiteral("heavy rain");
    case 71:
    case 73:
    case 75:
    case 77: return QStringLiteral("snow");
    case 80:
    case 81: return QStringLiteral("rain showers");
    case 82: return QStringLiteral("heavy showers");
    case 85:
    case 86: return QStringLiteral("snow showers");
    case 95: return QStringLiteral("thunderstorm");
    case 96:
    case 99: return QStringLiteral("thunderstorm with hail");
    default: return QStringLiteral("mixed weather");
    }
}

} // namespace ostrel::WeatherQuery
