#pragma once

#include "Platform/Linux/X11Connection.h"

#include <QObject>

namespace platform {

// Reports property changes of the root window (active window, client list, current desktop) on
// the thread that owns it. It keeps a connection of its own that makes no other requests.
class X11RootWatcher : public QObject {
    Q_OBJECT
public:
    explicit X11RootWatcher(const QByteArray& displayName = {}, QObject* parent = nullptr);

signals:
    void propertyChanged(unsigned long property);

private:
    X11Connection m_connection;
};

} // namespace platform
