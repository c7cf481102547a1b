#include "Platform/Linux/KeyboardMap.h"

namespace platform {

KeyboardMap::KeyboardMap(int minKeycode, int perKeycode, std::vector<quint32> keysyms)
    : m_minKeycode(minKeycode)
    , m_perKeycode(perKeycode)
    , m_keysyms(std::move(keysyms))
{
    if (m_perKeycode <= 0)
        return;
    const int keys = int(m_keysyms.size()) / m_perKeycode;
    for (int column = 0; column < m_perKeycode; ++column) {
        for (int key = 0; key < keys && m_minKeycode + key <= 255; ++key) {
            const quint32 symbol = m_keysyms[size_t(key * m_perKeycode + column)];
            if (symbol != 0)
                m_keycodes.emplace(symbol, quint8(m_minKeycode + key));
        }
    }
}

quint8 KeyboardMap::keycode(quint32 keysym) const
{
    const auto found = m_keycodes.find(keysym);
    return found == m_keycodes.end() ? 0 : found->second;
}

quint32 KeyboardMap::keysym(quint8 keycode) const
{
    const int key = int(keycode) - m_minKeycode;
    if (m_perKeycode <= 0 || key < 0 || size_t(key * m_perKeycode) >= m_keysyms.size())
        return 0;
    return m_keysyms[size_t(key * m_perKeycode)];
}

} // namespace platform
