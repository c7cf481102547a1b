#include "OstrelCore/Models/TalkKey.h"

namespace ostrel {

QString label(TalkKey key)
{
    return caseText(key, {"Fn", "Right Ctrl", "Right Alt", "Left Ctrl", "Off"});
}

} // namespace ostrel
