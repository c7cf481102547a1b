#pragma once

#include "Platform/MediaPlayerControl.h"

#include <QDBusConnection>
#include <QStringList>

namespace platform {

// The players on the session bus that speak MPRIS (org.mpris.MediaPlayer2.*).
class MprisMediaPlayerControl final : public MediaPlayerControl {
public:
    explicit MprisMediaPlayerControl(QDBusConnection sessionBus);
    bool send(Command command) override;
    void artworkAddress(const QString& title, std::function<void(std::optional<QUrl>)> done) override;

private:
    // The players' bus names, sorted so that choices do not depend on the bus's order.
    QStringList players() const;

    QDBusConnection m_bus;
};

} // namespace platform
