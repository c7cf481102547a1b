#include "Platform/Linux/X11WindowBackdrop.h"

#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <string>

namespace platform {

namespace {

// The KWin hint: a list of rectangles to blur, empty for the whole window.
constexpr char blurHint[] = "_KDE_NET_WM_BLUR_BEHIND_REGION";

} // namespace

X11WindowBackdrop::X11WindowBackdrop(const QByteArray& displayName)
    : m_display(displayName)
{
}

WindowBackdrop::Capability X11WindowBackdrop::capability() const
{
    if (!m_display.isOpen())
        return Capability::opaque;
    Display* display = m_display.get();
    const std::string manager = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    if (XGetSelectionOwner(display, m_display.atom(manager.c_str())) == None)
        return Capability::opaque;
    const std::vector<unsigned long> supported = m_display.items(m_display.root(), "_NET_SUPPORTED", XA_ATOM);
    const bool blurs = std::find(supported.begin(), supported.end(), m_display.atom(blurHint)) != supported.end();
    return blurs ? Capability::blurred : Capability::translucent;
}

void X11WindowBackdrop::setBlurBehind(QWindow& window, bool blur)
{
    if (!m_display.isOpen())
        return;
    Display* display = m_display.get();
    const Window id = window.winId();
    if (blur)
        XChangeProperty(display, id, m_display.atom(blurHint), XA_CARDINAL, 32, PropModeReplace, nullptr, 0);
    else
        XDeleteProperty(display, id, m_display.atom(blurHint));
    // Done when this returns, so a compositor reading the window next sees it.
    XSync(display, False);
}

} // namespace platform
