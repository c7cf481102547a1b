#include "Platform/Linux/X11HotKeys.h"

#include "Platform/Linux/X11GrabHandle.h"

#include <QStringList>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace platform {

namespace {

// "Ctrl+Shift+V": the chord as the user would write it.
QString chordName(const KeyChord& chord)
{
    QStringList parts;
    if (chord.modifiers & Qt::ControlModifier)
        parts << QStringLiteral("Ctrl");
    if (chord.modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("Shift");
    if (chord.modifiers & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (chord.modifiers & Qt::MetaModifier)
        parts << QStringLiteral("Super");
    const char* name = XKeysymToString(KeySym(chord.keysym));
    const QString key = name ? QString::fromLatin1(name) : QStringLiteral("0x%1").arg(chord.keysym, 0, 16);
    parts << (key.size() == 1 ? key.toUpper() : key);
    return parts.join(QLatin1Char('+'));
}

} // namespace

std::unique_ptr<KeyGrab> X11HotKeys::grab(const KeyChord& chord, std::function<void()> onPressed)
{
    unsigned mask = 0;
    if (chord.modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (chord.modifiers & Qt::ControlModifier)
        mask |= ControlMask;
    if (chord.modifiers & Qt::AltModifier)
        mask |= m_keys.maskOf(XK_Alt_L);
    if (chord.modifiers & Qt::MetaModifier)
        mask |= m_keys.maskOf(XK_Super_L);
    const int id = m_keys.grab(chord.keysym, mask, false, chordName(chord),
        [onPressed = std::move(onPressed)](const X11GrabbedKeys::Press& press) {
            if (!press.isRepeat)
                onPressed();
        });
    return std::make_unique<X11GrabHandle>(m_keys, id);
}

} // namespace platform
