#include "SelectionOwner.h"

#include <QList>

#include <stdexcept>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

SelectionOwner::SelectionOwner(QMap<QByteArray, QByteArray> contents)
    : m_contents(std::move(contents))
    , m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        throw std::runtime_error("no X display");
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False), m_window, CurrentTime);
    XSync(m_display, False);
    m_thread = std::thread([this] { serve(); });
}

SelectionOwner::~SelectionOwner()
{
    m_stop = true;
    m_thread.join();
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

void SelectionOwner::serve()
{
    const Atom targets = XInternAtom(m_display, "TARGETS", False);
    while (!m_stop) {
        if (XPending(m_display) == 0) {
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        if (request.target == targets) {
            QList<Atom> offered{targets};
            for (const QByteArray& name : m_contents.keys())
                offered.append(XInternAtom(m_display, name.constData(), False));
            XChangeProperty(m_display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(offered.constData()), int(offered.size()));
        } else {
            char* name = XGetAtomName(m_display, request.target);
            const auto found = m_contents.constFind(QByteArray(name));
            XFree(name);
            if (found == m_contents.constEnd()) {
                reply.property = None;
            } else {
                ++m_transfers;
                XChangeProperty(m_display, request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(found->constData()), int(found->size()));
            }
        }
        XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_display);
    }
}
