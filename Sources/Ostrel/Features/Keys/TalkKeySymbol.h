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

    // None for `off`, and for `fn`, which X11 never sees.
    static std::optional<TalkKeySymbol> of(TalkKey key);
};

} // namespace ostrel
