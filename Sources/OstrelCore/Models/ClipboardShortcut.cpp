#include "OstrelCore/Models/ClipboardShortcut.h"

namespace ostrel {

QString label(ClipboardShortcut shortcut)
{
    static const char* const labels[] = { "Ctrl+V Ctrl+V", "Shift+Ctrl+V", "Alt+Ctrl+V", "Ctrl+Alt+V", "Off" };
    static_assert(std::size(labels) == allCases<ClipboardShortcut>.size());
    return QString::fromUtf8(labels[static_cast<std::size_t>(shortcut)]);
}

} // namespace ostrel
