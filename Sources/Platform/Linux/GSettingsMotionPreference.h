#pragma once

#include "Platform/MotionPreference.h"

#include <QProcess>

#include <optional>

namespace platform {

// GNOME's org.gnome.desktop.interface enable-animations (off means reduce), read by a `gsettings get`
// child that answers shortly after start (a change is signalled) and followed through a
// `gsettings monitor` child while the object lives. TAVRIN_REDUCE_MOTION
// ("1"/"0") overrides the desktop and is not followed. Motion stays on where neither says.
class GSettingsMotionPreference final : public MotionPreference {
public:
    explicit GSettingsMotionPreference(QObject* parent = nullptr);
    ~GSettingsMotionPreference() override;

    bool reducesMotion() const override { return m_reduce; }

    // "enable-animations: false" (a monitor line) or "false" (an answer to get): the setting it
    // names, if it names one.
    static std::optional<bool> animationsEnabled(QByteArray line);

private:
    void readMonitor();
    void apply(bool animationsEnabled);

    QProcess m_get;
    QProcess m_monitor;
    QByteArray m_pending;
    bool m_monitorSpoke = false;
    bool m_reduce = false;
};

} // namespace platform
