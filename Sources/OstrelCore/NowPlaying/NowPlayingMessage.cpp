#include "OstrelCore/NowPlaying/NowPlayingMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace ostrel {

namespace {

QString stringOr(const QJsonObject& object, QLatin1StringView key, const QString& fallback = {})
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

double numberOr(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? value.toDouble() : 0.0;
}

// Seconds since 1970 when positive and within the range of an instant, else `parsedAt`.
QDateTime instantOr(const QJsonValue& value, const QDateTime& parsedAt)
{
    constexpr double latestMilliseconds = 1e17; // well past any real date, well inside qint64
    if (!value.isDouble())
        return parsedAt;
    const double milliseconds = value.toDouble() * 1000.0;
    if (!(milliseconds > 0) || milliseconds > latestMilliseconds)
        return parsedAt;
    return QDateTime::fromMSecsSinceEpoch(std::llround(milliseconds), Qt::UTC);
}

// Standard Base64 without line breaks; null, another type or text that does not decode give
// empty bytes, which tell the client to clear the artwork.
QByteArray artworkBytes(const QJsonValue& value)
{
    if (!value.isString())
        return {};
    const auto decoded
        = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

} // namespace

std::optional<NowPlayingMessage> NowPlayingMessage::parse(QByteArrayView line, const QDateTime& parsedAt)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue type = object.value(QLatin1StringView("type"));
    if (!type.isString())
        return std::nullopt;
    const QString kind = type.toString();
    if (kind == QLatin1StringView("none"))
        return NowPlayingMessage {Nothing {}};
    if (kind == QLatin1StringView("unavailable"))
        return NowPlayingMessage {Unavailable {}};
    if (kind != QLatin1StringView("track"))
        return std::nullopt;

    NowPlayingTrack track;
    track.title = stringOr(object, QLatin1StringView("title"));
    if (track.title.isEmpty())
        return NowPlayingMessage {Nothing {}};
    track.artist = stringOr(object, QLatin1StringView("artist"));
    track.album = stringOr(object, QLatin1StringView("album"));
    track.duration = numberOr(object, QLatin1StringView("duration"));
    track.elapsed = numberOr(object, QLatin1StringView("elapsed"));
    track.rate = numberOr(object, QLatin1StringView("rate"));
    track.reportedAt = instantOr(object.value(QLatin1StringView("timestamp")), parsedAt);
    track.isPlaying = object.value(QLatin1StringView("playing")).toBool(false);
    if (const QJsonValue bundle = object.value(QLatin1StringView("bundle")); bundle.isString())
        track.bundleID = bundle.toString();

    std::optional<QByteArray> artwork;
    if (const QJsonValue value = object.value(QLatin1StringView("artwork")); !value.isUndefined())
        artwork = artworkBytes(value);
    return NowPlayingMessage {Track {std::move(track), std::move(artwork)}};
}

} // namespace ostrel
