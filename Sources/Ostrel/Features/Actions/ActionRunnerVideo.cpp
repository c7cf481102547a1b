#include "Ostrel/Features/Actions/ActionRunner.h"

#include "OstrelCore/Actions/WebSearch.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "Platform/BackgroundPool.h"
#include "Platform/WhenReady.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace ostrel {

// The results request of one video search; who asks before it answers waits in line.
struct ActionRunner::VideoLoad {
    bool finished = false;
    QList<YouTubeResults::Video> videos;
    std::vector<std::function<void(const QList<YouTubeResults::Video>&)>> waiting;
};

ActionRunner::Outcome ActionRunner::search(const std::optional<QString>& site, const QString& query)
{
    const std::optional<WebSearch> page = WebSearch::of(site, query, m_deps.region);
    if (!page)
        return {QStringLiteral("Couldn't search for that"), std::nullopt, QStringLiteral("magnifyingglass"), false};
    if (!openWeb(page->url)) {
        return {QStringLiteral("Couldn't search for that"), QStringLiteral("No web browser answered."),
            QStringLiteral("magnifyingglass"), false};
    }
    if (page->isVideoSite)
        loadYouTube(query);
    remember({Recent::Page {page->label}});
    return {QStringLiteral("Searching ") + page->siteName, query, QStringLiteral("magnifyingglass"), true};
}

void ActionRunner::loadYouTube(const QString& query)
{
    m_youtube = VideoSearch {query, {}, std::nullopt, m_deps.clock.now()};
    ++m_youtubeLoads;
    // A newer search replaces the load; the older one finishes unread.
    auto load = std::make_shared<VideoLoad>();
    m_youtubeLoad = load;
    const QUrl address = m_deps.resultsAddress(query);
    HTTPRequest request = HTTPRequest::get(address, HTTPClient::defaultTimeoutMilliseconds);
    request.request.setRawHeader("User-Agent",
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
        "(KHTML, like Gecko) Version/18.0 Safari/605.1.15");
    request.request.setRawHeader("Accept-Language", "en");
    auto finish = [load](const QList<YouTubeResults::Video>& videos) {
        load->finished = true;
        load->videos = videos;
        for (auto& waiter : std::exchange(load->waiting, {}))
            waiter(videos);
    };
    if (!address.isValid()) {
        finish({});
        return;
    }
    // The page is a megabyte of script and data: it is read on a worker.
    m_deps.http.send(request, [finish](const HTTPClient::Result& result) {
        if (result.outcome != HTTPClient::Result::Outcome::answered) {
            finish({});
            return;
        }
        platform::whenReady(QtConcurrent::run(platform::backgroundPool(),
                                [body = result.body] { return YouTubeResults::parse(QString::fromUtf8(body)); }),
            QCoreApplication::instance(), finish);
    });
}

void ActionRunner::play(PlayTarget target, Done done)
{
    using Kind = PlayTarget::Kind;
    if (!videosUsable()) {
        if (target.kind == Kind::next || target.kind == Kind::previous) {
            media(target.kind == Kind::next ? MediaKey::next : MediaKey::previous, std::move(done));
            return;
        }
        done({QStringLiteral("Search YouTube first"),
            QStringLiteral("Say “search YouTube for lo-fi music”, then “play the second one”."),
            QStringLiteral("play.rectangle"), false});
        return;
    }
    VideoSearch search = *m_youtube;
    if (!search.videos.isEmpty()) {
        playFrom(target, std::move(search), true, std::move(done));
        return;
    }
    awaitVideos(
        [this, target, search, done, load = m_youtubeLoads](const QList<YouTubeResults::Video>& videos) mutable {
            search.videos = videos;
            playFrom(target, std::move(search), load == m_youtubeLoads, std::move(done));
        });
}

void ActionRunner::awaitVideos(std::function<void(const QList<YouTubeResults::Video>&)> then)
{
    if (!m_youtubeLoad) {
        then({});
        return;
    }
    if (m_youtubeLoad->finished) {
        then(m_youtubeLoad->videos);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_youtubeLoad->waiting.push_back([alive, then = std::move(then)](const QList<YouTubeResults::Video>& videos) {
        if (!alive.expired())
            then(videos);
    });
}

void ActionRunner::playFrom(PlayTarget target, VideoSearch search, bool latest, Done done)
{
    using Kind = PlayTarget::Kind;
    const int count = int(search.videos.size());
    if (count == 0) {
        done({QStringLiteral("I couldn't read the YouTube results"),
            QStringLiteral("Click the video you want this time."), QStringLiteral("play.rectangle"), false});
        return;
    }
    int index = 0;
    switch (target.kind) {
    case Kind::index: index = target.index - 1; break;
    case Kind::last: index = count - 1; break;
    case Kind::next: index = search.playing.value_or(-1) + 1; break;
    case Kind::previous: index = std::max(search.playing.value_or(1) - 1, 0); break;
    }
    if (index < 0 || index >= count) {
        done({QStringLiteral("There are only ") + QString::number(count) + QStringLiteral(" results"), std::nullopt,
            QStringLiteral("list.number"), false});
        return;
    }
    const YouTubeResults::Video video = search.videos.at(index);
    if (latest) {
        search.playing = index;
        search.at = m_deps.clock.now();
        m_youtube = std::move(search);
    }
    // Browsers on this desktop take no tab scripting, so the video opens in a new page.
    if (!openWeb(video.url())) {
        done({QStringLiteral("Couldn't play ") + video.title, QStringLiteral("No web browser answered."),
            QStringLiteral("play.rectangle"), false});
        return;
    }
    remember({Recent::Page {QStringLiteral("YouTube")}});
    // The user is told, so the tab of the last video is closed rather than left playing.
    done({QStringLiteral("Playing ") + QString::number(index + 1) + QStringLiteral(": ") + video.title,
        QStringLiteral("It opened in a new tab; close the last one if it still plays."),
        QStringLiteral("play.circle.fill"), true});
}

} // namespace ostrel
