#pragma once

#include "Platform/KeyGrab.h"
#include "Platform/Linux/X11GrabbedKeys.h"

namespace platform {

// Gives a grabbed key back when destroyed.
class X11GrabHandle final : public KeyGrab {
public:
    X11GrabHandle(X11GrabbedKeys& keys, int id)
        : m_keys(keys)
        , m_id(id)
    {
    }
    ~X11GrabHandle() override { m_keys.ungrab(m_id); }

private:
    X11GrabbedKeys& m_keys;
    int m_id;
};

} // namespace platform
