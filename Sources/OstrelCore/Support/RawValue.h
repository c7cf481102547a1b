#pragma once

#include <QString>

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace ostrel {

// An enumeration stored by text lists every case once, in declaration order, with its text:
//
//     template <> struct RawValues<ShelfKind> {
//         static constexpr std::array cases { std::pair { ShelfKind::screenshot, "screenshot" }, … };
//     };
//
// and then has toString(value), fromString<Type>(text) and allCases<Type> from here.
template <typename Enum>
struct RawValues;

template <typename Enum>
concept RawValueEnum = std::is_enum_v<Enum> && requires
{
    {
        RawValues<Enum>::cases.size()
        } -> std::convertible_to<std::size_t>;
};

// Every case in declaration order (the order settings pickers list them).
template <RawValueEnum Enum>
inline constexpr auto allCases = [] {
    constexpr auto& cases = RawValues<Enum>::cases;
    std::array<Enum, cases.size()> all {};
    for (std::size_t i = 0; i < cases.size(); ++i)
        all[i] = cases[i].first;
    return all;
}();

template <RawValueEnum Enum>
QString toString(Enum value)
{
    for (const auto& [member, text] : RawValues<Enum>::cases) {
        if (member == value)
            return QString::fromUtf8(text);
    }
    return {};
}

// The case whose text is exactly `raw` (letter case counts); none for any other text, so a value
// stored by another build falls back to whatever its reader chooses.
template <RawValueEnum Enum>
std::optional<Enum> fromString(const QString& raw)
{
    for (const auto& [member, text] : RawValues<Enum>::cases) {
        if (raw == QString::fromUtf8(text))
            return member;
    }
    return std::nullopt;
}

// A text of each case (a label, an example), listed in the enumeration's case order.
template <RawValueEnum Enum, std::size_t count>
QString caseText(Enum value, const char* const (&texts)[count])
{
    static_assert(count == allCases<Enum>.size(), "one text per case");
    return QString::fromUtf8(texts[static_cast<std::size_t>(value)]);
}

} // namespace ostrel
