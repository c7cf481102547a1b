#pragma once

#include "OstrelCore/Models/TalkKey.h"

#include <Qt>

#include <optional>

namespace ostrel {

// The key the talk key setting names, and the modifier it belongs to (held while either key of
// that modifier is down). Command is Control on Linux, Option is Alt.
struct TalkKeySymbol {
    quint32 keysym = 0;
    Qt::KeyboardModifier modifier = Qt::NoModifier;
    // What the same key sends on layouts that give it another role: Right Alt is AltGr
    // (ISO_Level3_Shift) on many of them. 0 when none.
    quint32 alternate = 0;

    bool matches(quint32 sent) const { return sent == keysym || (alternate != 0 && sent == alternate); }

    // None for `off`, and for `fn`, which X11 never sees.
    static std::optional<TalkKeySymbol> of(TalkKey key);
};

} // namespace ostrel
