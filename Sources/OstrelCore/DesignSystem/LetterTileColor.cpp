#include "OstrelCore/DesignSystem/LetterTileColor.h"

#include <QList>

namespace ostrel {

std::size_t LetterTileColor::index(const QString& name)
{
    std::uint64_t h = 0;
    for (const uint scalar : name.toUcs4())
        h = h * 31 + scalar;
    return std::size_t(h % palette.size());
}

} // namespace ostrel
