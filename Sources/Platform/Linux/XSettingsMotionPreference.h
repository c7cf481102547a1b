#pragma once

#include "Platform/Linux/X11Connection.h"
#include "Platform/MotionPreference.h"

#include <QByteArrayView>
#include <QThreadPool>

#include <memory>

#include <optional>

namespace platform {

// The desktop's wish for less motion as its X settings manager publishes it: "Gtk/EnableAnimations"
// (0 asks for less), which GNOME's, Xfce's and KDE's settings daemons set from their own animation
// switch. Read from the manager's window when the object is made and again whenever the manager
// changes it, comes or goes: nothing is polled and no process started. The server is asked on a
// worker; until its first answer is in, motion stays as it is. TAVRIN_REDUCE_MOTION ("1"/"0")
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
    struct Atoms {
        unsigned long selection = 0;
        unsigned long property = 0;
        unsigned long announcement = 0;
    };
    // What the worker found: the connection, listening to the root window and to the manager's
    // window, and the manager's setting.
    struct Opening {
        std::shared_ptr<X11Display> display;
        Atoms atoms;
        unsigned long manager = 0;
        std::optional<bool> enabled;
    };
    static Opening open(const QByteArray& displayName);
    // The setting on the manager's window; none when it says nothing or is gone.
    static std::optional<bool> settingOf(const X11Display& display, unsigned long manager, unsigned long property);
    void opened(const Opening& opening);
    // Finds the manager on the worker, follows its window here, then reads its settings.
    void attach();
    void follow(unsigned long manager);
    void read();
    void apply(bool animationsEnabled);

    std::unique_ptr<X11Connection> m_connection;
    Atoms m_atoms;
    unsigned long m_manager = 0;
    bool m_reduce = false;
    // The worker's own connection, which only its one thread uses.
    std::shared_ptr<X11Display> m_readerDisplay;
    // Last, so that it is gone, its tasks finished, before anything their answers would reach.
    QThreadPool m_reader;
};

} // namespace platform
