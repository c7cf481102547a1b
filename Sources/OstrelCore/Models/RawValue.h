#pragma once

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

// Enumerations that are stored by a raw text give it with toString(value) and read it back with
// fromString<Type>(text); each such type specialises this for itself. A text that names no case
// (letter case counts) gives nothing, so a stored value from another build falls back to a default.
template <typename Enum>
std::optional<Enum> fromString(const QString& raw);

// The case of `all` whose toString is `raw`: the body of most fromString specialisations.
template <typename Enum, std::size_t count>
std::optional<Enum> caseWithRawValue(const QString& raw, const std::array<Enum, count>& all)
{
    for (Enum value : all) {
        if (toString(value) == raw)
            return value;
    }
    return std::nullopt;
}

} // namespace ostrel
