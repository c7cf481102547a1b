#include "Reporter.h"

#include "Artwork.h"
#include "Base64.h"
#include "JsonObject.h"
#include "Player.h"

namespace tunewire {

std::string Reporter::unavailable()
{
    return JsonObject().addString("type", "unavailable").text();
}

std::string Reporter::report(const Player* player, const std::string& bundle)
{
    if (!player || player->title.empty()) {
        m_sentArtwork.reset();
        return JsonObject().addString("type", "none").text();
    }
    JsonObject message;
    message.addString("type", "track")
        .addString("title", player->title)
        .addString("artist", player->artist)
        .addString("album", player->album)
        .addNumber("duration", player->duration.value_or(0))
        .addNumber("elapsed", player->elapsed.value_or(0))
        .addNumber("rate", player->rate.value_or(0))
        .addBool("playing", player->playing)
        // MPRIS carries no time with the position: it was true when the reply arrived.
        .addNumber("timestamp", player->readAt);
    if (!bundle.empty())
        message.addString("bundle", bundle);

    // The file is read only when it changed or its bytes are to be sent.
    const std::optional<ArtworkStamp> stamp = player->artUrl.empty() ? std::nullopt : artworkStamp(player->artUrl);
    std::optional<std::string> artwork;
    const auto read = [&] {
        artwork = readArtwork(player->artUrl);
        m_cover = stamp ? std::optional(Cover {*stamp, artworkDigest(artwork)}) : std::nullopt;
    };
    if (!stamp)
        m_cover.reset();
    else if (!m_cover || m_cover->stamp != *stamp)
        read();
    std::string key = artworkKey(player->title, m_cover ? m_cover->digest : ArtworkDigest {});
    if (key != m_sentArtwork) {
        if (m_cover && !artwork) {
            read();
            key = artworkKey(player->title, m_cover ? m_cover->digest : ArtworkDigest {});
        }
        if (artwork)
            message.addString("artwork", base64(*artwork));
        else
            message.addNull("artwork");
        m_sentArtwork = std::move(key);
    }
    return message.text();
}

} // namespace tunewire
