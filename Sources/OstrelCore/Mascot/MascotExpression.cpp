#include "OstrelCore/Mascot/MascotExpression.h"

namespace ostrel {

namespace {

struct Entry {
    MascotExpression expression;
    const char* text;
};

// Six texts differ from the case names: they name the art images.
constexpr Entry entries[] = {
    {MascotExpression::neutral, "neutral"},
    {MascotExpression::listening, "listening"},
    {MascotExpression::happy, "laughing"},
    {MascotExpression::content, "content"},
    {MascotExpression::excited, "excited"},
    {MascotExpression::giggle, "giggle"},
    {MascotExpression::wink, "wink"},
    {MascotExpression::blush, "blush"},
    {MascotExpression::winkStar, "wink-star"},
    {MascotExpression::surprised, "surprised"},
    {MascotExpression::confused, "confused"},
    {MascotExpression::thinking, "thinking"},
    {MascotExpression::idea, "idea"},
    {MascotExpression::starEyes, "star-eyes"},
    {MascotExpression::love, "heart-eyes"},
    {MascotExpression::kiss, "kiss"},
    {MascotExpression::sleeping, "sleeping"},
    {MascotExpression::yawning, "yawning"},
    {MascotExpression::sad, "sad"},
    {MascotExpression::worried, "worried"},
    {MascotExpression::angry, "angry"},
    {MascotExpression::crying, "crying"},
    {MascotExpression::shocked, "shocked"},
    {MascotExpression::dizzy, "dizzy"},
    {MascotExpression::cool, "cool"},
    {MascotExpression::glasses, "glasses"},
    {MascotExpression::music, "headphones"},
    {MascotExpression::waving, "waving"},
    {MascotExpression::working, "laptop"},
    {MascotExpression::coffee, "coffee"},
    {MascotExpression::sparkle, "sparkle"},
};
static_assert(std::size(entries) == mascotExpressionCount);

} // namespace

const std::array<MascotExpression, mascotExpressionCount>& allMascotExpressions()
{
    static const std::array<MascotExpression, mascotExpressionCount> all = [] {
        std::array<MascotExpression, mascotExpressionCount> list {};
        for (int i = 0; i < mascotExpressionCount; ++i)
            list[size_t(i)] = entries[i].expression;
        return list;
    }();
    return all;
}

QString toString(MascotExpression expression)
{
    return QString::fromLatin1(entries[int(expression)].text);
}

std::optional<MascotExpression> mascotExpressionFromString(const QString& text)
{
    for (const Entry& entry : entries)
        if (text == QLatin1String(entry.text))
            return entry.expression;
    return std::nullopt;
}

bool drawnLive(MascotExpression expression)
{
    return expression == MascotExpression::neutral || expression == MascotExpression::listening;
}

} // namespace ostrel
