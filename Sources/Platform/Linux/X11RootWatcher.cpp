#include "Platform/Linux/X11RootWatcher.h"

#include "Platform/WhenReady.h"

#include <QtConcurrent/QtConcurrentRun>

#include <X11/Xlib.h>

namespace platform {

X11RootWatcher::X11RootWatcher(const QList<QByteArray>& properties, const QByteArray& displayName, QObject* parent)
    : QObject(parent)
{
    whenReady(QtConcurrent::run(&m_opener,
                  [properties, displayName] {
                      Opening opening {std::make_shared<X11Display>(displayName), {}};
                      Display* display = opening.display->get();
                      if (!display)
                          return opening;
                      for (const QByteArray& property : properties)
                          opening.watched.insert(opening.display->atom(property.constData()), property);
                      XSelectInput(display, opening.display->root(), PropertyChangeMask);
                      // Listening before anyone's reading over another connection: a change after it is heard.
                      XSync(display, False);
                      return opening;
                  }),
        this, [this](const Opening& opening) { opened(opening); });
}

X11RootWatcher::~X11RootWatcher() = default;

void X11RootWatcher::opened(const Opening& opening)
{
    if (!opening.display->isOpen())
        return;
    m_connection = std::make_unique<X11Connection>(opening.display);
    m_watched = opening.watched;
    const XWindow root = opening.display->root();
    m_connection->setEventHandler([this, root](XEvent& event) {
        if (event.type != PropertyNotify)
            return;
        if (event.xproperty.window == root) {
            if (const auto watched = m_watched.constFind(event.xproperty.atom); watched != m_watched.cend())
                emit propertyChanged(*watched);
        } else if (event.xproperty.window == m_followed) {
            emit windowPropertyChanged(event.xproperty.window);
        }
    });
    // A window asked for before the connection was in.
    if (m_followed)
        selectOnFollowed(PropertyChangeMask);
    emit listening();
}

void X11RootWatcher::followWindow(std::optional<XWindow> window)
{
    if (window == m_followed)
        return;
    if (m_followed)
        selectOnFollowed(NoEventMask);
    m_followed = window;
    if (window)
        selectOnFollowed(PropertyChangeMask);
}

void X11RootWatcher::selectOnFollowed(long mask) const
{
    if (!m_connection)
        return;
    XSelectInput(m_connection->display(), *m_followed, mask);
    // Sent now, ahead of any reading of its properties that follows over another connection.
    XFlush(m_connection->display());
}

} // namespace platform
