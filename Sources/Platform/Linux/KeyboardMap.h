#pragma once

#include <QtGlobal>

#include <unordered_map>
#include <vector>

namespace platform {

// The X server's keyboard map as its core protocol hands it out: for each key code from the lowest
// on, the same number of keysyms, one per column (shift level and group).
class KeyboardMap {
public:
    KeyboardMap(int minKeycode, int perKeycode, std::vector<quint32> keysyms);

    // The key that types `keysym`, looked for as Xlib looks: the first column any key has it in,
    // the lowest key there. 0 when no key has it.
    quint8 keycode(quint32 keysym) const;
    // What `keycode` types unshifted; 0 (no symbol) for a key without one.
    quint32 keysym(quint8 keycode) const;

private:
    int m_minKeycode;
    int m_perKeycode;
    std::vector<quint32> m_keysyms;
    std::unordered_map<quint32, quint8> m_keycodes;
};

} // namespace platform
