#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// The shortcut that opens the clipboard history.
enum class ClipboardShortcut { doubleCommandV, commandShiftV, optionCommandV, controlOptionV, off };

template <>
struct RawValues<ClipboardShortcut> {
    static constexpr std::array cases {
        std::pair {ClipboardShortcut::doubleCommandV, "double_cmd_v"},
        std::pair {ClipboardShortcut::commandShiftV, "cmd_shift_v"},
        std::pair {ClipboardShortcut::optionCommandV, "opt_cmd_v"},
        std::pair {ClipboardShortcut::controlOptionV, "ctrl_opt_v"},
        std::pair {ClipboardShortcut::off, "off"},
    };
};

// The name the settings show, in the desktop's own key names; only the double press holds a space.
QString label(ClipboardShortcut shortcut);
// How texts name the keys that open the history: "Double-tap Ctrl+V" for the double press, else the
// label.
QString openerLabel(ClipboardShortcut shortcut);

} // namespace ostrel
