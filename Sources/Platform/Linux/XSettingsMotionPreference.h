#pragma once

#include "Platform/Linux/X11Connection.h"
#include "Platform/MotionPreference.h"

#include <QByteArrayView>

#include <optional>

namespace platform {

// The desktop's wish for less motion as its X settings manager publishes it: "Gtk/EnableAnimations"
// (0 asks for less), which GNOME's, Xfce's and KDE's settings daemons set from their own animation
// switch. Read from the manager's window when the object is made and again whenever the manager
// changes it, comes or goes: nothing is polled and no process started. TAVRIN_REDUCE_MOTION ("1"/"0")
// overrides the desktop and is not followed. Motion stays on where neither says.
class XSettingsMotionPreference final : public MotionPreference {
    Q_OBJECT
public:
    explicit XSettingsMotionPreference(const QByteArray& displayName = {}, QObject* parent = nullptr);

    bool reducesMotion() const override { return m_reduce; }

    // The value of "Gtk/EnableAnimations" in the settings manager's property data (the X settings
    // format, either byte order); none when the data does not hold it or is cut short.
    static std::optional<bool> animationsEnabled(QByteArrayView settings);

private:
    // Finds the manager, follows its window and reads its settings.
    void attach();
    void read();
    void apply(bool animationsEnabled);

    X11Connection m_connection;
    unsigned long m_selection = 0;
    unsigned long m_property = 0;
    unsigned long m_manager = 0;
    bool m_reduce = false;
};

} // namespace platform
