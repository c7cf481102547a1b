#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace ostrel {

// How many stored notifications one application name has in a time range.
struct AppCount {
    QString appName;
    // The greatest of the group's bundle paths; none only when no row of the group has one.
    std::optional<QString> bundlePath;
    qint64 count = 0;

    const QString& id() const { return appName; }

    bool operator==(const AppCount&) const = default;
};

size_t qHash(const AppCount& count, size_t seed = 0);

} // namespace ostrel
