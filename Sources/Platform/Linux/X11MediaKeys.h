#pragma once

#include "Platform/MediaKeyGrabber.h"
#include "Platform/Linux/X11GrabbedKeys.h"

namespace platform {

// Media keys as passive grabs of their XF86 key symbols, with any modifiers.
class X11MediaKeys final : public MediaKeyGrabber {
public:
    bool isAvailable() const override { return m_keys.isOpen(); }
    std::unique_ptr<KeyGrab> grab(MediaKey key, std::function<void(bool fine)> onPressed) override;

private:
    X11GrabbedKeys m_keys;
};

} // namespace platform
