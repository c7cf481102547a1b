#pragma once

#include "Platform/Backlight.h"

#include <QDBusConnection>
#include <QString>

namespace platform {

// Reads the backlight from /sys/class/backlight and writes it through logind, which lets the
// user of the active session change it without being root.
class SysfsBacklight final : public Backlight {
public:
    explicit SysfsBacklight(QString root = QStringLiteral("/sys/class/backlight"),
        QDBusConnection systemBus = QDBusConnection::systemBus());

    std::optional<float> level() override;
    bool setLevel(float level) override;

private:
    struct Device {
        QString name;
        qint64 brightness = 0;
        qint64 maximum = 0;
    };

    std::optional<Device> builtIn() const;

    QString m_root;
    QDBusConnection m_systemBus;
};

} // namespace platform
