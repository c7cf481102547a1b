#pragma once

#include "Platform/GlobalPointer.h"
#include "Platform/Linux/X11Connection.h"

#include <optional>
#include <utility>

namespace platform {

// Presses of every application through XInput 2 raw events on the root window, which the server
// sends whichever window is under the pointer, and the buttons held from the core pointer query.
class XInputGlobalPointer final : public GlobalPointer {
    Q_OBJECT
public:
    explicit XInputGlobalPointer(const QByteArray& displayName = {}, QObject* parent = nullptr);

    Qt::MouseButtons buttons() const override;
    QPoint position() const override;
    void setWatching(bool watching) override;
    bool isWatching() const override { return m_watching; }

private:
    // The root coordinates and button mask of the core pointer; none without a server.
    std::optional<std::pair<QPoint, unsigned>> query() const;

    X11Connection m_connection;
    int m_opcode = -1;
    bool m_watching = false;
};

} // namespace platform
