#include "Ostrel/Features/Keys/TalkKeySymbol.h"

#include <X11/keysym.h>

namespace ostrel {

std::optional<TalkKeySymbol> TalkKeySymbol::of(TalkKey key)
{
    switch (key) {
    case TalkKey::rightCommand: return TalkKeySymbol {XK_Control_R, Qt::ControlModifier};
    case TalkKey::rightOption: return TalkKeySymbol {XK_Alt_R, Qt::AltModifier, XK_ISO_Level3_Shift};
    case TalkKey::control: return TalkKeySymbol {XK_Control_L, Qt::ControlModifier};
    case TalkKey::fn:
    case TalkKey::off: break;
    }
    return std::nullopt;
}

} // namespace ostrel
