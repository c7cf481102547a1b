#pragma once

#include "Platform/Linux/X11Connection.h"

#include <QObject>

#include <optional>

namespace platform {

// Reports property changes of the root window (active window, client list, current desktop), and
// of one other window when asked, on the thread that owns it. It keeps a connection of its own,
// whose event selection is only this.
class X11RootWatcher : public QObject {
    Q_OBJECT
public:
    explicit X11RootWatcher(const QByteArray& displayName = {}, QObject* parent = nullptr);

    bool isOpen() const { return m_connection.isOpen(); }
    // The atom that names `property` in propertyChanged; 0 without an X server.
    XAtom atom(const char* property) const { return m_connection.isOpen() ? m_connection.x().atom(property) : 0; }
    // Follows the properties of `window` (none: of no window) in place of the one followed so far.
    void followWindow(std::optional<XWindow> window);
    const std::optional<XWindow>& followed() const { return m_followed; }

signals:
    void propertyChanged(unsigned long property);
    void windowPropertyChanged(unsigned long window);

private:
    X11Connection m_connection;
    std::optional<XWindow> m_followed;
};

} // namespace platform
