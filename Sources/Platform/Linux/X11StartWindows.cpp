#include "Platform/Linux/X11StartWindows.h"

#include "Platform/Linux/QtX11.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

X11StartWindows::X11StartWindows()
{
    const auto* x11 = qtX11();
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_sequence = xcb_query_tree(m_connection, screen->root).sequence;
    // On its way now: the server answers as things stand when it reads it.
    xcb_flush(m_connection);
}

X11StartWindows::~X11StartWindows()
{
    if (m_connection && !m_taken)
        xcb_discard_reply(m_connection, m_sequence);
}

std::optional<QSet<XWindow>> X11StartWindows::take()
{
    if (!m_connection || m_taken)
        return std::nullopt;
    m_taken = true;
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(m_connection, xcb_query_tree_cookie_t {m_sequence}, nullptr);
    if (!reply)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(reply);
    QSet<XWindow> windows(children, children + xcb_query_tree_children_length(reply));
    std::free(reply);
    return windows;
}

} // namespace platform
