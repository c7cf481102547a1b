#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ostrel {

// The foreground seconds of one application within a range.
struct AppSlice {
    QString bundleId;
    QString name;
    std::optional<QString> bundlePath;
    double seconds = 0;

    const QString& id() const { return bundleId; }

    // One slice per bundle id with the summed seconds, named after the first slice met for it;
    // most seconds first, equal totals in no defined order.
    static QList<AppSlice> totals(const QList<AppSlice>& slices);

    bool operator==(const AppSlice&) const = default;
};

size_t qHash(const AppSlice& slice, size_t seed = 0);

} // namespace ostrel
