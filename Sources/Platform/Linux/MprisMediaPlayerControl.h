#pragma once

#include "Platform/MediaPlayerControl.h"

#include <QDBusConnection>

namespace platform {

// The players on the session bus that speak MPRIS (org.mpris.MediaPlayer2.*).
class MprisMediaPlayerControl final : public MediaPlayerControl {
public:
    explicit MprisMediaPlayerControl(QDBusConnection sessionBus);
    bool send(Command command) override;

private:
    QDBusConnection m_bus;
};

} // namespace platform
