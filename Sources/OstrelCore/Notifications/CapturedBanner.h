#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace ostrel {

// One notification banner as the desktop showed it, before it is stored.
struct CapturedBanner {
    std::optional<QString> identifier;
    // The banner's one-line description, which begins with the sending application's name.
    QString summary;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QString> body;

    bool operator==(const CapturedBanner&) const = default;
};

size_t qHash(const CapturedBanner& banner, size_t seed = 0);

} // namespace ostrel
