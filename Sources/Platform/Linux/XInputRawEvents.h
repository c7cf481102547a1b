#pragma once

#include <functional>
#include <vector>

using Display = struct _XDisplay;
union _XEvent;

namespace platform {

// The devices' raw XInput 2 events on one connection, selected on the root window: the server
// sends them whichever window is under the pointer, and from version 2.1 on also while another
// client holds a grab. Nothing arrives while nothing is selected.
class XInputRawEvents {
public:
    // Without XInput 2.1 on the server, `isAvailable()` is false and nothing is ever selected.
    explicit XInputRawEvents(Display* display);

    bool isAvailable() const { return m_opcode >= 0; }
    // Selects exactly `types` (XI_RawMotion, XI_RawKeyPress, …); an empty list selects nothing.
    void select(const std::vector<int>& types) const;
    // When `event` is one of these raw events, calls `handle` with its type and detail (the button
    // or key).
    void read(_XEvent& event, const std::function<void(int type, int detail)>& handle) const;

private:
    Display* m_display;
    int m_opcode = -1;
};

} // namespace platform
