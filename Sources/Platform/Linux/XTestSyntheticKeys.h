#pragma once

#include "Platform/SyntheticKeys.h"
#include "Platform/Linux/X11Connection.h"

namespace platform {

// Sends key events through the XTest extension, finding key codes in the current keyboard map.
class XTestSyntheticKeys final : public SyntheticKeys {
public:
    XTestSyntheticKeys();

    bool isAvailable() const override { return m_available; }
    bool press(quint32 keysym, Qt::KeyboardModifiers modifiers) override;

private:
    X11Connection m_connection;
    bool m_available = false;
};

} // namespace platform
