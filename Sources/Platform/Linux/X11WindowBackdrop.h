#pragma once

#include "Platform/WindowBackdrop.h"
#include "Platform/Linux/X11Display.h"

namespace platform {

// The X11 compositor's offer: translucency while a compositing manager owns _NET_WM_CM_S<screen>,
// and a blur where it also lists KDE's blur-behind hint in _NET_SUPPORTED.
class X11WindowBackdrop final : public WindowBackdrop {
public:
    explicit X11WindowBackdrop(const QByteArray& displayName = {});

    Capability capability() const override;
    void setBlurBehind(QWindow& window, bool blur) override;

private:
    X11Display m_display;
};

} // namespace platform
