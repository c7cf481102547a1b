#include "Platform/Linux/X11Display.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace platform {

namespace {

// Xlib's default handler ends the process on any error; a window closing while we read its
// properties is ordinary here.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

X11Display::X11Display(const QByteArray& name)
    : m_name(name)
{
    // Installed once: error traps (X11ErrorTrap) stack on top of it and fall back to it.
    static const bool installed = (XSetErrorHandler(ignoreError), true);
    (void)installed;
}

Display* X11Display::get() const
{
    std::call_once(m_connecting, [this] { m_display = XOpenDisplay(m_name.isEmpty() ? nullptr : m_name.constData()); });
    return m_display;
}

X11Display::~X11Display()
{
    if (m_display)
        XCloseDisplay(m_display);
}

XWindow X11Display::root() const
{
    return DefaultRootWindow(get());
}

XAtom X11Display::atom(const char* name) const
{
    return XInternAtom(get(), name, False);
}

std::vector<unsigned long> X11Display::items(XWindow window, const char* property, XAtom type) const
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> result;
    if (XGetWindowProperty(
            get(), window, atom(property), 0, 4096, False, type, &actualType, &format, &count, &remaining, &data)
            == Success
        && data && format == 32 && actualType == type) {
        // Format-32 data arrives as an array of long, whatever the width of long.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        result.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return result;
}

std::optional<unsigned long> X11Display::item(XWindow window, const char* property, XAtom type) const
{
    const std::vector<unsigned long> values = items(window, property, type);
    if (values.empty())
        return std::nullopt;
    return values.front();
}

std::optional<QString> X11Display::text(XWindow window, const char* property) const
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::optional<QString> result;
    if (XGetWindowProperty(get(), window, atom(property), 0, 4096, False, AnyPropertyType, &actualType, &format, &count,
            &remaining, &data)
            == Success
        && data && format == 8) {
        const auto* chars = reinterpret_cast<const char*>(data);
        result = actualType == XA_STRING ? QString::fromLatin1(chars, static_cast<qsizetype>(count))
                                         : QString::fromUtf8(chars, static_cast<qsizetype>(count));
    }
    if (data)
        XFree(data);
    return result;
}

std::optional<std::pair<QString, QString>> X11Display::windowClass(XWindow window) const
{
    XClassHint hint {};
    if (!XGetClassHint(get(), window, &hint))
        return std::nullopt;
    std::pair<QString, QString> result {QString::fromLocal8Bit(hint.res_name ? hint.res_name : ""),
        QString::fromLocal8Bit(hint.res_class ? hint.res_class : "")};
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return result;
}

void X11Display::sendToRoot(XWindow window, const char* messageType, const std::vector<long>& data) const
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(messageType);
    event.xclient.format = 32;
    std::copy_n(data.begin(), std::min<size_t>(data.size(), 5), event.xclient.data.l);
    XSendEvent(get(), root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(get());
}

std::optional<XWindow> X11Display::activeWindow() const
{
    const std::optional<unsigned long> active = item(root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (!active || *active == None)
        return std::nullopt;
    return *active;
}

void X11Display::requestClose(XWindow window) const
{
    // Source indication 2: a pager or task bar acting for the user.
    sendToRoot(window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

void X11Display::requestActivation(XWindow window) const
{
    sendToRoot(window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

} // namespace platform
