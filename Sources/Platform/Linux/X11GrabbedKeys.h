#pragma once

#include "Platform/Linux/X11Connection.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace platform {

// Passive key grabs on the root window of a private X connection, and the presses they catch.
// Shared by the hot-key and media-key services.
class X11GrabbedKeys {
public:
    struct Press {
        unsigned state = 0; // the X modifier mask at the press
        bool isRepeat = false;
    };
    using Handler = std::function<void(const Press&)>;

    X11GrabbedKeys();

    bool isOpen() const { return m_connection.isOpen(); }
    Display* display() const { return m_connection.display(); }

    // Grabs the key of `keysym` with `modifiers` (an X mask) in every Caps Lock and Num Lock
    // state, or with any modifiers at all. All or nothing: throws KeyGrabError, worded with
    // `name`, when another client holds any of these combinations or no key has the symbol.
    int grab(quint32 keysym, unsigned modifiers, bool anyModifiers, const QString& name, Handler handler);
    void ungrab(int id);

    // The X mask of the modifier that `keysym` (XK_Alt_L, XK_Num_Lock, …) is mapped to; 0 when none.
    unsigned maskOf(quint32 keysym) const;

private:
    struct Grab {
        unsigned keycode = 0;
        unsigned modifiers = 0;
        bool anyModifiers = false;
        Handler handler;
    };

    QList<unsigned> lockVariants(unsigned modifiers) const;
    void handle(_XEvent& event);

    X11Connection m_connection;
    QHash<int, Grab> m_grabs;
    QSet<unsigned> m_down;
    int m_nextId = 1;
};

} // namespace platform
