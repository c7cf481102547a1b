#include "OstrelCore/Models/TalkKey.h"

namespace ostrel {

QString label(TalkKey key)
{
    static const char* const labels[] = { "Fn", "Right Ctrl", "Right Alt", "Ctrl", "Off" };
    static_assert(std::size(labels) == allCases<TalkKey>.size());
    return QString::fromUtf8(labels[static_cast<std::size_t>(key)]);
}

} // namespace ostrel
