#pragma once

#include <QHashFunctions>

#include <optional>

namespace ostrel {

// An absent value hashes differently from every present one.
template <typename T>
size_t hashOptional(const std::optional<T>& value, size_t seed = 0)
{
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

} // namespace ostrel
