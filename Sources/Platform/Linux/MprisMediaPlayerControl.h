#pragma once

#include "Platform/MediaPlayerControl.h"

#include <QDBusConnection>

namespace platform {

// The players on the session bus that speak MPRIS (org.mpris.MediaPlayer2.*).
class MprisMediaPlayerControl final : public MediaPlayerControl {
public:
    explicit MprisMediaPlayerControl(QDBusConnection sessionBus);
    void send(Command command, std::function<void(bool)> done) override;
    void artworkAddress(const QString& title, std::function<void(std::optional<QUrl>)> done) override;

private:
    QDBusConnection m_bus;
};

} // namespace platform
