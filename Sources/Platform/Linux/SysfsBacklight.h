#pragma once

#include "Platform/Backlight.h"

#include <QDBusConnection>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

namespace platform {

// Reads the backlight from /sys/class/backlight and writes it through logind, which lets the
// user of the active session change it without being root. The panel and its level are read on a
// worker from construction on, and again after each question, so that a question is answered from
// memory; a level set is kept at once and sent to logind without waiting for its answer, and read
// again once logind has answered.
class SysfsBacklight final : public Backlight {
public:
    explicit SysfsBacklight(QString root = QStringLiteral("/sys/class/backlight"),
        QDBusConnection systemBus = QDBusConnection::systemBus());

    // None until the first reading is in, and without a panel.
    std::optional<float> level() override;
    // False without a panel; true once the change is sent.
    bool setLevel(float level) override;

private:
    struct Device {
        QString name;
        qint64 brightness = 0;
        qint64 maximum = 0;
    };

    static std::optional<Device> builtIn(const QString& root);
    // One reading runs at a time; a question meanwhile makes another once it is in.
    void read();

    QString m_root;
    QDBusConnection m_systemBus;
    std::optional<Device> m_device;
    QFuture<std::optional<Device>> m_reading;
    bool m_readAgain = false;
    // Counts the levels set: a reading started before the last one may hold the level before it.
    quint64 m_sets = 0;
    int m_unanswered = 0;
    // Answers are taken in only while this lives.
    QObject m_lifetime;
    // Last, so that it is gone, its task finished, before anything the task's answer would reach.
    QThreadPool m_reader;
};

} // namespace platform
