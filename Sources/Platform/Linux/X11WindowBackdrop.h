#pragma once

#include "Platform/WindowBackdrop.h"
#include "Platform/Linux/X11Connection.h"

#include <memory>
#include <optional>

namespace platform {

// The X11 compositor's offer: translucency while a compositing manager owns _NET_WM_CM_S<screen>,
// and a blur where it also lists KDE's blur-behind hint in _NET_SUPPORTED. From the first question
// on it follows the selection's owner and the root's list as they change, and answers from there.
class X11WindowBackdrop final : public WindowBackdrop {
    Q_OBJECT
public:
    explicit X11WindowBackdrop(const QByteArray& displayName = {});
    ~X11WindowBackdrop() override;

    Capability capability() const override;
    void setBlurBehind(QWindow& window, bool blur, const QRegion& area) override;

private:
    // The connection that watches, opened on first use.
    X11Connection& connection() const;
    Capability read() const;
    void handle(union _XEvent& event);

    QByteArray m_displayName;
    mutable std::unique_ptr<X11Connection> m_connection;
    mutable std::optional<Capability> m_capability;
    mutable int m_fixesEvent = -1;
};

} // namespace platform
