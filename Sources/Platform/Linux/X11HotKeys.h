#pragma once

#include "Platform/HotKeys.h"
#include "Platform/Linux/X11GrabbedKeys.h"

namespace platform {

// Hot keys as passive X key grabs on the root window.
class X11HotKeys final : public HotKeys {
public:
    bool isAvailable() const override { return m_keys.isOpen(); }
    std::unique_ptr<KeyGrab> grab(const KeyChord& chord, std::function<void()> onPressed) override;

private:
    X11GrabbedKeys m_keys;
};

} // namespace platform
