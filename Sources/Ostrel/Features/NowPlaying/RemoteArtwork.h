#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class MediaPlayerControl;
}

namespace ostrel {

class HTTPClient;

// Artwork that a player publishes only as a web address, which the helper does not read: the
// address is asked of the players and the picture fetched over TLS, once per song.
class RemoteArtwork {
public:
    static constexpr qint64 maximumBytes = 4 * 1024 * 1024;
    static constexpr int timeoutMilliseconds = 5000;

    RemoteArtwork(platform::MediaPlayerControl& players, HTTPClient& http);

    // Fetches the artwork of the song `title` unless the song `identity` was the last one asked
    // for; `done` runs only with a picture, never after this object is gone.
    void fetch(const QString& identity, const QString& title, std::function<void(QImage)> done);

private:
    platform::MediaPlayerControl& m_players;
    HTTPClient& m_http;
    QString m_asked;
    // Answers that arrive after this object is gone find the token expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

} // namespace ostrel
