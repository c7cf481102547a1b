#pragma once

#include <QString>
#include <array>
#include <optional>

namespace ostrel {

// How dictated text is shaped for the application it goes to.
enum class ToneStyle { formal, casual, veryCasual };

inline constexpr std::array<ToneStyle, 3> allToneStyles { ToneStyle::formal, ToneStyle::casual, ToneStyle::veryCasual };

// The raw value stored in the settings ("formal", "casual", "very_casual").
QString toString(ToneStyle tone);
template <typename Enum> std::optional<Enum> fromString(const QString& raw);
// None for any text that is no tone's raw value.
template <> std::optional<ToneStyle> fromString<ToneStyle>(const QString& raw);

QString label(ToneStyle tone);
QString example(ToneStyle tone);

} // namespace ostrel
