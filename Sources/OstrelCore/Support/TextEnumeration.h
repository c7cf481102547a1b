#pragma once

#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace ostrel {

// The fixed texts of an enumeration, matched exactly in both directions.
template <typename E, std::size_t N>
struct TextEnumeration {
    std::array<std::pair<E, const char*>, N> entries;

    QString text(E value) const
    {
        for (const auto& [e, t] : entries) {
            if (e == value)
                return QString::fromLatin1(t);
        }
        return {};
    }

    std::optional<E> value(const QString& text) const
    {
        for (const auto& [e, t] : entries) {
            if (text == QLatin1String(t))
                return e;
        }
        return std::nullopt;
    }
};

} // namespace ostrel
