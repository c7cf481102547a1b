#pragma once

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

// The mascot's faces. Every face but `neutral` and `listening` is drawn from the art image named
// by its text; those two are assembled live from the face layers.
enum class MascotExpression {
    neutral,
    listening,
    happy,
    content,
    excited,
    giggle,
    wink,
    blush,
    winkStar,
    surprised,
    confused,
    thinking,
    idea,
    starEyes,
    love,
    kiss,
    sleeping,
    yawning,
    sad,
    worried,
    angry,
    crying,
    shocked,
    dizzy,
    cool,
    glasses,
    music,
    waving,
    working,
    coffee,
    sparkle,
};

inline constexpr int mascotExpressionCount = 31;

// In declaration order.
const std::array<MascotExpression, mascotExpressionCount>& allMascotExpressions();
QString toString(MascotExpression expression);
// The face whose text is exactly `text`; none for any other text.
std::optional<MascotExpression> mascotExpressionFromString(const QString& text);
// Built from the face layers rather than one image.
bool drawnLive(MascotExpression expression);

} // namespace ostrel
