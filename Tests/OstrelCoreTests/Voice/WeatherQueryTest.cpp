#include "Support/QStringPrinter.h"

#include "OstrelCore/Voice/WeatherQuery.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(WeatherQuery, RecognisesWeatherQuestionsAndTheirPlace)
{
    struct Question {
        const char* said;
        bool isWeather;
        std::optional<QString> place;
    };
    const Question questions[] = {
        {"will it rain tomorrow in Pune?", true, "Pune"},
        {"what's the weather in new york right now", true, "new york"},
        {"Weather at St. John's currently.", true, "St. John's"},
        {"temperature of Winston-Salem this week", true, "Winston-Salem"},
        {"how cold is it in Oslo tonight!", true, "Oslo"},
        {"weather for the evening", true, std::nullopt},
        {"weather in my area", true, std::nullopt},
        {"How HOT is it", true, std::nullopt},
        {"weather in São Paulo", true, std::nullopt},
        {"is it humid in Chennai today", true, "Chennai"},
        {"tell me a story in Paris", false, "Paris"},
        {"open notes", false, std::nullopt},
    };
    for (const Question& q : questions) {
        const QString said = QString::fromUtf8(q.said);
        EXPECT_EQ(WeatherQuery::isWeather(said), q.isWeather) << q.said;
        EXPECT_EQ(WeatherQuery::city(said), q.place) << q.said;
    }
}

TEST(WeatherQuery, BuildsTheTwoAddressesWithTheirQueryItemsInOrder)
{
    EXPECT_EQ(WeatherQuery::searchURL("New York")->toString(QUrl::FullyEncoded),
        "https://geocoding-api.open-meteo.com/v1/search?name=New%20York&count=1&language=en");
    // A place name is a value and nothing else: no escapes, spaces or further items hide in it.
    EXPECT_EQ(WeatherQuery::searchURL("100% A+B&count=9#x")->query(QUrl::FullyEncoded),
        "name=100%25%20A%2BB%26count%3D9%23x&count=1&language=en");

    EXPECT_EQ(WeatherQuery::forecastURL(18.52, 73.8567)->toString(QUrl::FullyEncoded),
        "https://api.open-meteo.com/v1/forecast?latitude=18.52&longitude=73.8567"
        "&current=temperature_2m,apparent_temperature,relative_humidity_2m,weather_code,wind_speed_10m"
        "&daily=temperature_2m_max,temperature_2m_min,precipitation_probability_max&forecast_days=1&timezone=auto");
    EXPECT_EQ(WeatherQuery::forecastURL(-33.9, 151)->query(QUrl::FullyEncoded).section(u'&', 0, 1),
        "latitude=-33.9&longitude=151");
    EXPECT_EQ(WeatherQuery::forecastURL(0.1 + 0.2, 1e-7)->query(QUrl::FullyEncoded).section(u'&', 0, 1),
        "latitude=0.30000000000000004&longitude=1e-07");
    EXPECT_EQ(WeatherQuery::forecastURL(qQNaN(), 1), std::nullopt);

    const QUrl local("http://127.0.0.1:8080/v1/search");
    EXPECT_EQ(WeatherQuery::searchURL("Pune", local)->toString(),
        "http://127.0.0.1:8080/v1/search?name=Pune&count=1&language=en");
}

TEST(WeatherQuery, DescribesTheForecastInOneSentence)
{
    struct Forecast {
        const char* json;
        std::optional<QString> sentence;
    };
    const Forecast forecasts[] = {
        {R"({"current":{"temperature_2m":27.6,"apparent_temperature":30.1,"relative_humidity_2m":74,"weather_code":2},
             "daily":{"temperature_2m_max":[31.2],"temperature_2m_min":[24.8],"precipitation_probability_max":[40]}})",
            "Pune: partly cloudy, 28°C, feels like 30°C. Today 25–31°C, 40% chance of rain. Humid (74%)."},
        {R"({"current":{"temperature_2m":27.6,"apparent_temperature":29.0,"relative_humidity_2m":69,"weather_code":2},
             "daily":{"temperature_2m_max":[31.2],"temperature_2m_min":[24.8],"precipitation_probability_max":[19]}})",
            "Pune: partly cloudy, 28°C. Today 25–31°C."},
        {R"({"current":{"temperature_2m":21}})", "Pune: clear sky, 21°C."},
        // Halves round away from zero; a feels-like two degrees colder counts too.
        {R"({"current":{"temperature_2m":-0.5,"apparent_temperature":-2.5,"weather_code":71.0},
             "daily":{"temperature_2m_max":[0.4],"temperature_2m_min":[-3.5]}})",
            "Pune: snow, -1°C, feels like -3°C. Today -4–0°C."},
        // Optional parts of another type are left out; a fractional code reads as 0.
        {R"({"current":{"temperature_2m":12.2,"weather_code":2.5,"relative_humidity_2m":"90"},
             "daily":{"temperature_2m_max":[15,null],"temperature_2m_min":[9],"precipitation_probability_max":[80]}})",
            "Pune: clear sky, 12°C."},
        {R"({"current":{"temperature_2m":12.2,"weather_code":99},
             "daily":{"temperature_2m_max":[15],"temperature_2m_min":[9],"precipitation_probability_max":[null]}})",
            "Pune: thunderstorm with hail, 12°C. Today 9–15°C."},
        {R"({"current":{"apparent_temperature":21}})", std::nullopt},
        {R"({"current":{"temperature_2m":"21"}})", std::nullopt},
        {R"([{"current":{"temperature_2m":21}}])", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const Forecast& f : forecasts)
        EXPECT_EQ(WeatherQuery::describe("Pune", f.json), f.sentence) << f.json;
}

TEST(WeatherQuery, NamesTheWeatherCodes)
{
    const std::pair<qint64, const char*> codes[] = {
        {0, "clear sky"},
        {1, "mostly clear"},
        {3, "overcast"},
        {48, "foggy"},
        {57, "drizzle"},
        {66, "rain"},
        {67, "heavy rain"},
        {77, "snow"},
        {81, "rain showers"},
        {82, "heavy showers"},
        {86, "snow showers"},
        {95, "thunderstorm"},
        {96, "thunderstorm with hail"},
        {4, "mixed weather"},
        {100, "mixed weather"},
        {-1, "mixed weather"},
        {1LL << 40, "mixed weather"},
    };
    for (const auto& [code, words] : codes)
        EXPECT_EQ(WeatherQuery::conditions(code), words) << code;
}

} // namespace
