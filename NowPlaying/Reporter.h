#pragma once

#include "Artwork.h"

#include <optional>
#include <string>

namespace tunewire {

struct Player;

// Turns the chosen player's state into a message line. Artwork is large, so it is sent only when
// it differs from the last artwork sent; only its key, and what tells the cover file's bytes
// apart, is kept between reports.
class Reporter {
public:
    // A "track" report, or "none" when there is no player or it has no title. A number the player
    // gave that JSON can't hold is left out; the app reads a missing number as 0.
    std::string report(const Player* player, const std::string& bundle);

    static std::string unavailable();

private:
    struct Cover {
        ArtworkStamp stamp;
        ArtworkDigest digest;
    };

    std::optional<std::string> m_sentArtwork; // the key of the artwork last sent
    // The cover file last read: while it is unchanged it is neither read nor hashed again.
    std::optional<Cover> m_cover;
};

} // namespace tunewire
