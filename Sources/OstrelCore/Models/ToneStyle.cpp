#include "OstrelCore/Models/ToneStyle.h"

namespace ostrel {

namespace {

struct ToneTexts {
    const char* raw;
    const char* label;
    const char* example;
};

// In the order of the enumeration.
constexpr std::array<ToneTexts, 3> texts { {
    { "formal", "Formal", "Sounds good. See you at 5." },
    { "casual", "Casual", "Sounds good. See you at 5" },
    { "very_casual", "Very casual", "sounds good. see you at 5" },
} };

const ToneTexts& textsOf(ToneStyle tone)
{
    return texts[static_cast<std::size_t>(tone)];
}

} // namespace

QString toString(ToneStyle tone)
{
    return QString::fromUtf8(textsOf(tone).raw);
}

template <> std::optional<ToneStyle> fromString<ToneStyle>(const QString& raw)
{
    for (const ToneStyle tone : allToneStyles) {
        if (toString(tone) == raw)
            return tone;
    }
    return std::nullopt;
}

QString label(ToneStyle tone)
{
    return QString::fromUtf8(textsOf(tone).label);
}

QString example(ToneStyle tone)
{
    return QString::fromUtf8(textsOf(tone).example);
}

} // namespace ostrel
