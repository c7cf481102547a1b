#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tunewire {

inline constexpr long long largestArtworkFile = 4LL * 1024 * 1024;

// The bytes of a player's cover art, read from its `mpris:artUrl`. Only a file:// URL of a local
// regular file of at most `largestArtworkFile` bytes is read: another scheme would make the helper
// fetch from the network, and a FIFO or device could block it or never end.
std::optional<std::string> readArtwork(std::string_view artUrl);

// What tells a cover file's bytes apart without reading them: the file, its size and when its
// contents last changed. Nothing where readArtwork would read nothing.
struct ArtworkStamp {
    std::string path;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedNs = 0;

    bool operator==(const ArtworkStamp&) const = default;
};
std::optional<ArtworkStamp> artworkStamp(std::string_view artUrl);

// The byte count and a hash of the bytes; both 0 without artwork.
struct ArtworkDigest {
    std::size_t length = 0;
    std::uint64_t hash = 0;

    bool operator==(const ArtworkDigest&) const = default;
};
ArtworkDigest artworkDigest(const std::optional<std::string>& artwork);

// Tells one report's artwork from another's: the title, the byte count and a hash of the bytes.
// It includes the title, so a new song always sends its artwork, even the same picture.
std::string artworkKey(std::string_view title, const ArtworkDigest& digest);

} // namespace tunewire
