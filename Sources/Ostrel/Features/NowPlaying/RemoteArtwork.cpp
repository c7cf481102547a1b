#include "Ostrel/Features/NowPlaying/RemoteArtwork.h"

#include "OstrelCore/Web/HTTPClient.h"
#include "OstrelCore/Web/ImageDownload.h"
#include "Platform/MediaPlayerControl.h"

#include <utility>

namespace ostrel {

RemoteArtwork::RemoteArtwork(platform::MediaPlayerControl& players, HTTPClient& http)
    : m_players(players)
    , m_http(http)
{
}

void RemoteArtwork::fetch(const QString& identity, const QString& title, std::function<void(QImage)> done)
{
    if (identity == m_asked)
        return;
    m_asked = identity;
    std::weak_ptr<int> alive = m_alive;
    HTTPClient* http = &m_http;
    m_players.artworkAddress(title, [alive, http, done = std::move(done)](const std::optional<QUrl>& address) {
        if (alive.expired() || !address)
            return;
        const std::optional<HTTPRequest> request = ImageDownload::request(*address, timeoutMilliseconds, maximumBytes);
        if (!request)
            return;
        // Alive means the client is too: this object holds a reference to it.
        http->send(*request, [alive, done](const HTTPClient::Result& result) {
            if (alive.expired() || result.outcome != HTTPClient::Result::Outcome::answered
                || !ImageDownload::accepts(result.status, result.contentType))
                return;
            QImage image = QImage::fromData(result.body);
            if (!image.isNull())
                done(std::move(image));
        });
    });
}

} // namespace ostrel
