#include "OstrelCore/Models/ToneStyle.h"

namespace ostrel {

namespace {

struct ToneTexts {
    const char* label;
    const char* example;
};

// In the order of the enumeration.
constexpr std::array<ToneTexts, allCases<ToneStyle>.size()> texts {{
    {"Formal", "Sounds good. See you at 5."},
    {"Casual", "Sounds good. See you at 5"},
    {"Very casual", "sounds good. see you at 5"},
}};

const ToneTexts& textsOf(ToneStyle tone)
{
    return texts[static_cast<std::size_t>(tone)];
}

} // namespace

QString label(ToneStyle tone)
{
    return QString::fromUtf8(textsOf(tone).label);
}

QString example(ToneStyle tone)
{
    return QString::fromUtf8(textsOf(tone).example);
}

} // namespace ostrel
