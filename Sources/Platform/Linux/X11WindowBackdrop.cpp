#include "Platform/Linux/X11WindowBackdrop.h"

#include <QRegion>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

// The KWin hint: a list of rectangles to blur, empty for the whole window.
constexpr char blurHint[] = "_KDE_NET_WM_BLUR_BEHIND_REGION";

std::string managerSelection(Display* display)
{
    return "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
}

} // namespace

X11WindowBackdrop::X11WindowBackdrop(const QByteArray& displayName)
    : m_displayName(displayName)
{
}

X11WindowBackdrop::~X11WindowBackdrop() = default;

X11Connection& X11WindowBackdrop::connection() const
{
    if (m_connection)
        return *m_connection;
    m_connection = std::make_unique<X11Connection>(m_displayName);
    if (!m_connection->isOpen())
        return *m_connection;
    Display* display = m_connection->display();
    const X11Display& x = m_connection->x();
    // A manager that starts, quits or dies changes the selection's owner; the root lists what it offers.
    int error = 0;
    if (XFixesQueryExtension(display, &m_fixesEvent, &error))
        XFixesSelectSelectionInput(display, x.root(), x.atom(managerSelection(display).c_str()),
            XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                | XFixesSelectionClientCloseNotifyMask);
    else
        m_fixesEvent = -1;
    XSelectInput(display, x.root(), PropertyChangeMask);
    XFlush(display);
    // Watching starts with the first question, which a const backdrop is asked.
    auto* self = const_cast<X11WindowBackdrop*>(this);
    m_connection->setEventHandler([self](XEvent& event) { self->handle(event); });
    return *m_connection;
}

void X11WindowBackdrop::handle(XEvent& event)
{
    const bool managerChanged = m_fixesEvent >= 0 && event.type == m_fixesEvent + XFixesSelectionNotify;
    const bool listChanged
        = event.type == PropertyNotify && event.xproperty.atom == m_connection->x().atom("_NET_SUPPORTED");
    if (!managerChanged && !listChanged)
        return;
    const Capability now = read();
    if (now == m_capability)
        return;
    m_capability = now;
    emit capabilityChanged();
}

WindowBackdrop::Capability X11WindowBackdrop::capability() const
{
    if (!m_capability)
        m_capability = read();
    return *m_capability;
}

WindowBackdrop::Capability X11WindowBackdrop::read() const
{
    const X11Connection& watching = connection();
    if (!watching.isOpen())
        return Capability::opaque;
    Display* display = watching.display();
    const X11Display& x = watching.x();
    if (XGetSelectionOwner(display, x.atom(managerSelection(display).c_str())) == None)
        return Capability::opaque;
    const std::vector<unsigned long> supported = x.items(x.root(), "_NET_SUPPORTED", XA_ATOM);
    const bool blurs = std::find(supported.begin(), supported.end(), x.atom(blurHint)) != supported.end();
    return blurs ? Capability::blurred : Capability::translucent;
}

void X11WindowBackdrop::setBlurBehind(QWindow& window, bool blur, const QRegion& area)
{
    const X11Connection& watching = connection();
    if (!watching.isOpen())
        return;
    Display* display = watching.display();
    const Window id = window.winId();
    const Atom hint = watching.x().atom(blurHint);
    if (blur) {
        std::vector<long> rectangles; // x, y, width, height of each
        for (const QRect& r : area)
            rectangles.insert(rectangles.end(), {r.x(), r.y(), r.width(), r.height()});
        XChangeProperty(display, id, hint, XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(rectangles.data()), int(rectangles.size()));
    } else
        XDeleteProperty(display, id, hint);
    // Done when this returns, so a compositor reading the window next sees it.
    XSync(display, False);
}

} // namespace platform
