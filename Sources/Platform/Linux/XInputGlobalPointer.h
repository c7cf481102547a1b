#pragma once

#include "Platform/GlobalPointer.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/XInputRawEvents.h"

#include <QDeadlineTimer>

#include <memory>
#include <optional>
#include <utility>

namespace platform {

// Presses of every application through XInput 2 raw events, and the buttons held from the core
// pointer query.
// The position is asked of the server only after the pointer moved: raw motion is selected before
// each question, so a move the server handles after it always arrives as an event, and the first
// such event, handled as the event loop turns, makes the kept answer out of date. A pointer warped
// by a program (XWarpPointer) moves without raw motion, so an answer is kept for a second, and
// while the answers that follow find the pointer where it was, twice as long each time up to 4 s: a
// caller that asks many times a second (the mascot's eyes) asks the server every 4 s while the
// pointer rests, and sees a warp (xdotool's moves are warps) at most that late. A press is placed
// by a question of its own. The connection is opened, and the position first asked, on a worker:
// until that answer is in, no button is held and the pointer is at the origin.
class XInputGlobalPointer final : public GlobalPointer {
    Q_OBJECT
public:
    explicit XInputGlobalPointer(const QByteArray& displayName = {}, QObject* parent = nullptr);

    Qt::MouseButtons buttons() const override;
    QPoint position() const override;
    void setWatching(bool watching) override;
    bool isWatching() const override { return m_watching; }
    // Whether the worker's first answer is in.
    bool isConnected() const { return m_connection != nullptr; }

private:
    struct Opening;

    // The root coordinates and button mask of the core pointer; none without a server.
    static std::optional<std::pair<QPoint, unsigned>> query(Display* display);
    std::optional<std::pair<QPoint, unsigned>> query() const;
    void opened(const Opening& opening);
    // Selects the raw events wanted now: presses while watching, motion while a position is kept.
    void selectRawEvents(bool motion) const;
    // Keeps `position`, in device pixels, until raw motion or `m_keptMs` makes it out of date.
    void keep(std::optional<QPoint> position) const;

    std::unique_ptr<X11Connection> m_connection;
    std::optional<XInputRawEvents> m_input;
    bool m_watching = false;
    mutable bool m_motionSelected = false;
    // The last position, while no motion has come since it was asked, until `m_positionExpiry`.
    mutable std::optional<QPoint> m_position;
    mutable QDeadlineTimer m_positionExpiry;
    // How long the kept position lasts: longer while the answers find the pointer at rest.
    mutable int m_keptMs = 0;
};

} // namespace platform
