#include "OstrelCore/Models/ClipboardShortcut.h"

namespace ostrel {

QString label(ClipboardShortcut shortcut)
{
    return caseText(shortcut, {"Ctrl+V Ctrl+V", "Shift+Ctrl+V", "Alt+Ctrl+V", "Ctrl+Alt+V", "Off"});
}

} // namespace ostrel
