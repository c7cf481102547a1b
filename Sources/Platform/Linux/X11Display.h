#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

// Xlib's macros clash with Qt's names, so its header stays inside the .cpp files that need it.
struct _XDisplay;

namespace platform {

using XWindow = unsigned long;
using XAtom = unsigned long;

// One Xlib connection of our own, with the EWMH property reads the platform layer needs. Errors
// about windows that vanished between two requests are expected and ignored. The connection is
// made on first use: a service that a start never uses costs the server no client.
class X11Display {
public:
    // Will connect to `name` (DISPLAY when empty); isOpen() is false when no server answers.
    explicit X11Display(const QByteArray& name = {});
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    bool isOpen() const { return get() != nullptr; }
    _XDisplay* get() const;
    XWindow root() const;
    XAtom atom(const char* name) const;

    // 32-bit items of a property (windows, cardinals, atoms); empty when it is missing.
    std::vector<unsigned long> items(XWindow window, const char* property, XAtom type) const;
    std::optional<unsigned long> item(XWindow window, const char* property, XAtom type) const;
    // A UTF-8 or Latin-1 text property.
    std::optional<QString> text(XWindow window, const char* property) const;
    // WM_CLASS as (instance, class).
    std::optional<std::pair<QString, QString>> windowClass(XWindow window) const;

    // Sends an EWMH client message to the root window, as pagers and task bars do.
    void sendToRoot(XWindow window, const char* messageType, const std::vector<long>& data) const;

    // The window manager's _NET_ACTIVE_WINDOW; none when no window has the focus.
    std::optional<XWindow> activeWindow() const;
    // Asks the window manager to close `window` with _NET_CLOSE_WINDOW, as the user would.
    void requestClose(XWindow window) const;
    // Asks the window manager to activate `window`, on the user's behalf.
    void requestActivation(XWindow window) const;

private:
    QByteArray m_name;
    mutable std::once_flag m_connecting;
    mutable _XDisplay* m_display = nullptr;
};

} // namespace platform
