#include "SelectionOwner.h"

#include <QList>

#include <map>
#include <stdexcept>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A content on its way in parts to one requestor's property.
struct Parts {
    QByteArray content;
    Atom type;
    qsizetype sent = 0;
};

} // namespace

SelectionOwner::SelectionOwner(QMap<QByteArray, QByteArray> contents, int partSize, std::function<void()> beforeAnswer)
    : m_contents(std::move(contents))
    , m_partSize(partSize)
    , m_beforeAnswer(std::move(beforeAnswer))
{
    if (!m_x.isOpen())
        throw std::runtime_error("no X display");
    m_window = XCreateSimpleWindow(m_x.get(), m_x.root(), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(m_x.get(), m_x.atom("CLIPBOARD"), m_window, CurrentTime);
    XSync(m_x.get(), False);
    m_thread = std::thread([this] { serve(); });
}

SelectionOwner::~SelectionOwner()
{
    m_stop = true;
    m_thread.join();
    XDestroyWindow(m_x.get(), m_window);
}

void SelectionOwner::serve()
{
    const Atom targets = m_x.atom("TARGETS");
    const Atom incr = m_x.atom("INCR");
    std::map<std::pair<Window, Atom>, Parts> inParts;
    while (!m_stop) {
        if (XPending(m_x.get()) == 0) {
            pollfd fd {ConnectionNumber(m_x.get()), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(m_x.get(), &event);
        if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
            // The requestor took the last part (or the announcement): the next one follows, and
            // an empty one ends the transfer.
            const auto transfer = inParts.find({event.xproperty.window, event.xproperty.atom});
            if (transfer == inParts.end())
                continue;
            Parts& parts = transfer->second;
            const QByteArray part = parts.content.mid(parts.sent, m_partSize);
            XChangeProperty(m_x.get(), event.xproperty.window, event.xproperty.atom, parts.type, 8, PropModeReplace,
                reinterpret_cast<const unsigned char*>(part.constData()), int(part.size()));
            parts.sent += part.size();
            if (part.isEmpty()) {
                XSelectInput(m_x.get(), event.xproperty.window, NoEventMask);
                inParts.erase(transfer);
                ++m_finishedInParts;
            }
            XFlush(m_x.get());
            continue;
        }
        if (event.type != SelectionRequest)
            continue;
        if (m_beforeAnswer)
            m_beforeAnswer();
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply {};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        if (request.target == targets) {
            QList<Atom> offered {targets};
            for (const QByteArray& name : m_contents.keys())
                offered.append(m_x.atom(name.constData()));
            XChangeProperty(m_x.get(), request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(offered.constData()), int(offered.size()));
        } else {
            char* name = XGetAtomName(m_x.get(), request.target);
            const auto found = m_contents.constFind(QByteArray(name));
            XFree(name);
            if (found == m_contents.constEnd()) {
                reply.property = None;
            } else if (m_partSize > 0 && found->size() > m_partSize) {
                ++m_transfers;
                XSelectInput(m_x.get(), request.requestor, PropertyChangeMask);
                const long size = long(found->size());
                XChangeProperty(m_x.get(), request.requestor, request.property, incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
                inParts[{request.requestor, request.property}] = Parts {*found, request.target};
            } else {
                ++m_transfers;
                XChangeProperty(m_x.get(), request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(found->constData()), int(found->size()));
            }
        }
        XSendEvent(m_x.get(), request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_x.get());
    }
}
