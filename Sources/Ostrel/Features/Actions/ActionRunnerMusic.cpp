#include "Ostrel/Features/Actions/ActionRunner.h"

#include "OstrelCore/Actions/AppMatcher.h"
#include "OstrelCore/Actions/StrictQuery.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Workspace.h"

namespace ostrel {

void ActionRunner::playMusic(const QString& query, MusicService service, Done done)
{
    const QString encoded = QString::fromLatin1(query.toUtf8().toPercentEncoding());
    const Outcome pick {QString(), QStringLiteral("Pick a result and it plays."), QStringLiteral("music.note"), true};

    if (service == MusicService::spotify) {
        Outcome outcome = pick;
        outcome.title = QStringLiteral("Spotify: ") + query;
        // The installed client takes its own links; without it the web player searches.
        const bool hasClient = AppMatcher::best(QStringLiteral("spotify"), installedApps().keys()).has_value();
        const bool opened = (hasClient && m_deps.workspace.open(QUrl(QStringLiteral("spotify:search:") + encoded)))
            || openWeb(QUrl(QStringLiteral("https://open.spotify.com/search/") + encoded));
        if (!opened)
            outcome = {QStringLiteral("Couldn't open Spotify"), QStringLiteral("No web browser answered."),
                QStringLiteral("music.note"), false};
        done(outcome);
        return;
    }
    if (service == MusicService::appleMusic) {
        // No Apple Music application runs here: its web player searches.
        Outcome outcome = pick;
        outcome.title = QStringLiteral("Apple Music: ") + query;
        if (!openWeb(StrictQuery::apply(QUrl(QStringLiteral("https://music.apple.com/search")), {{"term", query}})))
            outcome = {QStringLiteral("Couldn't open Apple Music"), QStringLiteral("No web browser answered."),
                QStringLiteral("music.note"), false};
        done(outcome);
        return;
    }

    loadYouTube(query);
    awaitVideos([this, query, done, load = m_youtubeLoads](const QList<YouTubeResults::Video>& videos) {
        if (videos.isEmpty()) {
            done(search(QStringLiteral("youtube"), query));
            return;
        }
        if (load == m_youtubeLoads)
            m_youtube = VideoSearch {query, videos, 0, m_deps.clock.now()};
        if (!openWeb(videos.first().url())) {
            done({QStringLiteral("Couldn't play ") + videos.first().title, QStringLiteral("No web browser answered."),
                QStringLiteral("play.circle.fill"), false});
            return;
        }
        remember({Recent::Page {QStringLiteral("YouTube")}});
        done({QStringLiteral("Playing ") + videos.first().title,
            QStringLiteral("Say “next one” or “play the third one” to change."), QStringLiteral("play.circle.fill"),
            true});
    });
}

} // namespace ostrel
