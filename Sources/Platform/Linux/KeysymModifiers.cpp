#include "Platform/Linux/KeysymModifiers.h"

#include <QList>

#include <X11/keysym.h>

namespace platform {

Qt::KeyboardModifiers modifierOfKeysym(quint32 keysym)
{
    switch (keysym) {
    case XK_Shift_L:
    case XK_Shift_R: return Qt::ShiftModifier;
    case XK_Control_L:
    case XK_Control_R: return Qt::ControlModifier;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return Qt::AltModifier;
    case XK_Super_L:
    case XK_Super_R:
    case XK_Hyper_L:
    case XK_Hyper_R: return Qt::MetaModifier;
    default: return {};
    }
}

QList<quint32> keysymsOfModifiers(Qt::KeyboardModifiers modifiers)
{
    QList<quint32> keysyms;
    if (modifiers & Qt::ControlModifier)
        keysyms.append(XK_Control_L);
    if (modifiers & Qt::ShiftModifier)
        keysyms.append(XK_Shift_L);
    if (modifiers & Qt::AltModifier)
        keysyms.append(XK_Alt_L);
    if (modifiers & Qt::MetaModifier)
        keysyms.append(XK_Super_L);
    return keysyms;
}

} // namespace platform
