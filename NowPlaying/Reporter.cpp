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

    const std::optional<std::string> artwork = player->artUrl.empty() ? std::nullopt : readArtwork(player->artUrl);
    std::string key = artworkKey(player->title, artwork);
    const bool artworkChanged = key != m_sentArtwork;
    if (artworkChanged) {
        if (artwork)
            message.addString("artwork", base64(*artwork));
        else
            message.addNull("artwork");
    }
    if (artworkChanged)
        m_sentArtwork = std::move(key);
    return message.text();
}

} // namespace tunewire
