#pragma once

#include "Platform/KeyGrab.h"

#include <QtGlobal>
#include <Qt>

#include <functional>
#include <memory>

namespace platform {

// A key with the modifiers that must be held with it, e.g. {'v', Ctrl+Shift}.
struct KeyChord {
    quint32 keysym = 0; // an X keysym; for letters the lower-case character
    Qt::KeyboardModifiers modifiers;

    bool operator==(const KeyChord&) const = default;
};

// Global shortcuts: a chord taken from every application while this one holds it.
class HotKeys {
public:
    virtual ~HotKeys() = default;

    virtual bool isAvailable() const = 0;

    // Takes `chord` (whatever the Caps Lock and Num Lock states) until the grab is destroyed.
    // `onPressed` runs on the main thread once per press; holding the keys does not repeat it.
    // Throws KeyGrabError when another program holds the chord or no key has its symbol.
    virtual std::unique_ptr<KeyGrab> grab(const KeyChord& chord, std::function<void()> onPressed) = 0;
};

} // namespace platform
