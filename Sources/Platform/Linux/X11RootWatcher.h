#pragma once

#include "Platform/Linux/X11Connection.h"

#include <QObject>

namespace platform {

// Reports property changes of the root window (active window, client list, current desktop) on
// the thread that owns it. It keeps a connection of its own, whose event selection is only this.
class X11RootWatcher : public QObject {
    Q_OBJECT
public:
    explicit X11RootWatcher(const QByteArray& displayName = {}, QObject* parent = nullptr);

    // The atom that names `property` in propertyChanged; 0 without an X server.
    XAtom atom(const char* property) const { return m_connection.isOpen() ? m_connection.x().atom(property) : 0; }

signals:
    void propertyChanged(unsigned long property);

private:
    X11Connection m_connection;
};

} // namespace platform
