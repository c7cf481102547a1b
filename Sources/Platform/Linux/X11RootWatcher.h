#pragma once

#include "Platform/Linux/X11Connection.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace platform {

// Reports changes of the root window's properties it is asked to watch (active window, client
// list, current desktop), and of the properties of one other window when asked, on the thread that
// owns it. It keeps a connection of its own, whose event selection is only this; the connection is
// opened, and the watch set up, on a worker, and `listening` says from when on a change is heard.
class X11RootWatcher : public QObject {
    Q_OBJECT
public:
    explicit X11RootWatcher(
        const QList<QByteArray>& properties, const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~X11RootWatcher() override;

    bool isListening() const { return m_connection != nullptr; }
    // Follows the properties of `window` (none: of no window) in place of the one followed so far.
    void followWindow(std::optional<XWindow> window);
    const std::optional<XWindow>& followed() const { return m_followed; }

signals:
    // Every change from here on is heard; never said without an X server.
    void listening();
    void propertyChanged(const QByteArray& property);
    void windowPropertyChanged(unsigned long window);

private:
    struct Opening {
        std::shared_ptr<X11Display> display;
        QHash<XAtom, QByteArray> watched;
    };
    void opened(const Opening& opening);
    void selectOnFollowed(long mask) const;

    std::unique_ptr<X11Connection> m_connection;
    QHash<XAtom, QByteArray> m_watched;
    std::optional<XWindow> m_followed;
    // Last, so that it is gone, its task finished, before anything the task's answer would reach.
    QThreadPool m_opener;
};

} // namespace platform
