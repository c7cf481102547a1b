#include "OstrelCore/Models/ClipboardShortcut.h"

namespace ostrel {

QString label(ClipboardShortcut shortcut)
{
    // Command and Control are both Ctrl here: the two chords with Alt are the same keys.
    return caseText(shortcut, {"Ctrl+V Ctrl+V", "Shift+Ctrl+V", "Ctrl+Alt+V", "Ctrl+Alt+V", "Off"});
}

QString openerLabel(ClipboardShortcut shortcut)
{
    return shortcut == ClipboardShortcut::doubleCommandV ? QStringLiteral("Double-tap Ctrl+V") : label(shortcut);
}

} // namespace ostrel
