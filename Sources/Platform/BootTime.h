#pragma once

#include <QDateTime>

#include <optional>

namespace platform {

// When the machine started.
class BootTime {
public:
    virtual ~BootTime() = default;

    // The instant in UTC; absent when the system does not say.
    virtual std::optional<QDateTime> bootInstant() const = 0;
};

} // namespace platform
