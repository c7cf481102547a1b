#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// The memory of one application: the sum over its processes. The one row without a bundle path
// is "System & background".
struct AppMemory {
    std::optional<QString> bundlePath;
    QString name;
    quint64 bytes = 0;
    qint64 processCount = 0;

    const QString& id() const { return bundlePath ? *bundlePath : name; }

    bool operator==(const AppMemory&) const = default;
};

} // namespace ostrel
