#pragma once

#include "Platform/Linux/X11Display.h"

#include <QObject>

class QSocketNotifier;

namespace platform {

// Reports property changes of the root window (active window, client list, current desktop) on
// the thread that owns it. It keeps a connection of its own that makes no other requests, so every
// event arrives through the socket it watches.
class X11RootWatcher : public QObject {
    Q_OBJECT
public:
    explicit X11RootWatcher(const QByteArray& displayName = {}, QObject* parent = nullptr);

signals:
    void propertyChanged(unsigned long property);

private:
    void drain();

    X11Display m_display;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform
