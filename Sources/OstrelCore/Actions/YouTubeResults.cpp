#include "OstrelCore/Actions/YouTubeResults.h"

#include "OstrelCore/Actions/StrictQuery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ostrel {

namespace {

// The keys that lead to the main result list are walked before any other.
int order(const QString& key)
{
    static const QSet<QString> structural {
        QStringLiteral("contents"),
        QStringLiteral("twoColumnSearchResultsRenderer"),
        QStringLiteral("primaryContents"),
        QStringLiteral("sectionListRenderer"),
        QStringLiteral("itemSectionRenderer"),
    };
    return structural.contains(key) ? 0 : 1;
}

QString titleOf(const QJsonObject& renderer)
{
    const QJsonValue title = renderer.value(QStringLiteral("title"));
    if (!title.isObject())
        return QStringLiteral("Video");
    const QJsonValue runs = title.toObject().value(QStringLiteral("runs"));
    if (!runs.isArray())
        return QStringLiteral("Video");
    const QJsonArray pieces = runs.toArray();
    if (!std::all_of(pieces.begin(), pieces.end(), [](const QJsonValue& run) { return run.isObject(); }))
        return QStringLiteral("Video");
    QString text;
    for (const QJsonValue& run : pieces) {
        const QJsonValue piece = run.toObject().value(QStringLiteral("text"));
        if (piece.isString())
            text += piece.toString();
    }
    return text;
}

void collect(const QJsonValue& node, QList<YouTubeResults::Video>& videos)
{
    if (node.isObject()) {
        const QJsonObject object = node.toObject();
        const QJsonValue renderer = object.value(QStringLiteral("videoRenderer"));
        if (renderer.isObject() && renderer.toObject().value(QStringLiteral("videoId")).isString()) {
            const QJsonObject fields = renderer.toObject();
            videos.append({fields.value(QStringLiteral("videoId")).toString(), titleOf(fields)});
            return;
        }
        QStringList keys = object.keys();
        std::stable_sort(
            keys.begin(), keys.end(), [](const QString& a, const QString& b) { return order(a) < order(b); });
        for (const QString& key : keys)
            collect(object.value(key), videos);
    } else if (node.isArray()) {
        for (const QJsonValue& element : node.toArray())
            collect(element, videos);
    }
}

} // namespace

QUrl YouTubeResults::Video::url() const
{
    QUrl watch(QStringLiteral("https://www.youtube.com/watch"));
    watch.setQuery(QStringLiteral("v=") + id);
    return watch;
}

QUrl YouTubeResults::searchURL(const QString& query)
{
    return StrictQuery::apply(
        QUrl(QStringLiteral("https://www.youtube.com/results")), {{QStringLiteral("search_query"), query}});
}

bool YouTubeResults::isVideoId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{6,20}$"));
    return pattern.match(id).hasMatch();
}

QList<YouTubeResults::Video> YouTubeResults::parse(const QString& html)
{
    QString marker = QStringLiteral("ytInitialData = ");
    qsizetype start = html.indexOf(marker);
    if (start < 0) {
        marker = QStringLiteral("ytInitialData\"] = ");
        start = html.indexOf(marker);
    }
    if (start < 0)
        return {};
    start += marker.size();
    const qsizetype end = html.indexOf(QStringLiteral(";</script>"), start);
    if (end < 0)
        return {};
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(html.mid(start, end - start).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return {};

    QList<Video> found;
    collect(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), found);
    QList<Video> videos;
    QSet<QString> seen;
    for (const Video& video : found) {
        if (!isVideoId(video.id) || seen.contains(video.id))
            continue;
        seen.insert(video.id);
        videos.append(video);
    }
    return videos;
}

} // namespace ostrel
