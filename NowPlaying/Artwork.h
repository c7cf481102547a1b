#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tunewire {

inline constexpr long long largestArtworkFile = 4LL * 1024 * 1024;

// The bytes of a player's cover art, read from its `mpris:artUrl`. Only a file:// URL of a local
// regular file of at most `largestArtworkFile` bytes is read: another scheme would make the helper
// fetch from the network, and a FIFO or device could block it or never end.
std::optional<std::string> readArtwork(std::string_view artUrl);

// Tells one report's artwork from another's: the title, the byte count and a hash of the bytes.
// It includes the title, so a new song always sends its artwork, even the same picture.
std::string artworkKey(std::string_view title, const std::optional<std::string>& artwork);

} // namespace tunewire
