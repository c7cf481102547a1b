#pragma once

#include <QtGlobal>
#include <Qt>

namespace platform {

// The modifier a key stands for while it is held (none for ordinary keys). Alt and Meta keys
// both count as Alt; the Super and Hyper keys count as Meta.
Qt::KeyboardModifiers modifierOfKeysym(quint32 keysym);

// The modifier keys to hold for `modifiers`, as keysyms (left-hand keys).
QList<quint32> keysymsOfModifiers(Qt::KeyboardModifiers modifiers);

} // namespace platform
