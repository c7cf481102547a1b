#include "Artwork.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tunewire {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The local path of a file:// URL (empty host or "localhost"), percent-decoded; nothing for any
// other URL or a path holding a NUL byte.
std::optional<std::string> localPath(std::string_view url)
{
    constexpr std::string_view scheme = "file://";
    if (url.substr(0, scheme.size()) != scheme)
        return std::nullopt;
    url.remove_prefix(scheme.size());
    const size_t slash = url.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    if (const std::string_view host = url.substr(0, slash); !host.empty() && host != "localhost")
        return std::nullopt;
    url.remove_prefix(slash);
    std::string path;
    for (size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%') {
            const int high = i + 2 < url.size() ? hexValue(url[i + 1]) : -1;
            const int low = high >= 0 ? hexValue(url[i + 2]) : -1;
            if (low < 0)
                return std::nullopt;
            path.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (url[i] == '?' || url[i] == '#') {
            break;
        } else {
            path.push_back(url[i]);
        }
    }
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

std::uint64_t fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

std::optional<ArtworkStamp> artworkStamp(std::string_view artUrl)
{
    const auto path = localPath(artUrl);
    struct stat info { };
    if (!path || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0
        || info.st_size > largestArtworkFile)
        return std::nullopt;
    return ArtworkStamp {*path, static_cast<unsigned long long>(info.st_dev),
        static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
        static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::optional<std::string> readArtwork(std::string_view artUrl)
{
    const auto path = localPath(artUrl);
    if (!path)
        return std::nullopt;
    // Non-blocking, so that opening a FIFO returns at once; fstat then rejects it.
    const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> bytes;
    struct stat info { };
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= largestArtworkFile) {
        std::string data(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        // A file that shrank while being read gives what was there.
        data.resize(done);
        if (!data.empty())
            bytes = std::move(data);
    }
    ::close(fd);
    return bytes;
}

ArtworkDigest artworkDigest(const std::optional<std::string>& artwork)
{
    return artwork ? ArtworkDigest {artwork->size(), fnv1a(*artwork)} : ArtworkDigest {};
}

std::string artworkKey(std::string_view title, const ArtworkDigest& digest)
{
    return std::string(title) + '|' + std::to_string(digest.length) + '|' + std::to_string(digest.hash);
}

} // namespace tunewire
