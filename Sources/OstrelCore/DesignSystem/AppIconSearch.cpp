#include "OstrelCore/DesignSystem/AppIconSearch.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

namespace ostrel {

HTTPRequest AppIconSearch::request(const QUrl& endpoint, const QString& name, const QString& country)
{
    QUrl url = endpoint;
    url.setPath(QStringLiteral("/search"));
    QUrlQuery query;
    query.setQueryItems({{QStringLiteral("term"), name}, {QStringLiteral("entity"), QStringLiteral("software")},
        {QStringLiteral("country"), country}, {QStringLiteral("limit"), QStringLiteral("8")}});
    // A name may hold "&", "+" or "#": every item is encoded whole.
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    HTTPRequest get = HTTPRequest::get(url, timeoutMilliseconds);
    get.maximumBodySize = maximumReplySize;
    return get;
}

std::optional<QUrl> AppIconSearch::bestMatch(const QString& name, const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || !document.object().value(QLatin1String("results")).isArray())
        return std::nullopt;
    const QString target = name.toLower();
    static const QStringList continuations = {QStringLiteral(":"), QStringLiteral(" -"), QStringLiteral(" \u2013"),
        QStringLiteral(" \u2014"), QStringLiteral(" |")};
    std::optional<QString> continued;
    for (const QJsonValue& value : document.object().value(QLatin1String("results")).toArray()) {
        const QJsonObject result = value.toObject();
        const QJsonValue title = result.value(QLatin1String("trackName"));
        const QJsonValue artwork = result.contains(QLatin1String("artworkUrl512"))
            ? result.value(QLatin1String("artworkUrl512"))
            : result.value(QLatin1String("artworkUrl100"));
        if (!title.isString() || !artwork.isString())
            continue;
        const QString lowered = title.toString().toLower();
        if (lowered == target)
            return QUrl(artwork.toString(), QUrl::StrictMode);
        if (!continued && lowered.startsWith(target)) {
            const QStringView rest = QStringView(lowered).mid(target.size());
            for (const QString& continuation : continuations) {
                if (rest.startsWith(continuation)) {
                    continued = artwork.toString();
                    break;
                }
            }
        }
    }
    if (!continued)
        return std::nullopt;
    return QUrl(*continued, QUrl::StrictMode);
}

QString AppIconSearch::cacheFileName(const QString& key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex())
        + QLatin1String(".png");
}

} // namespace ostrel
