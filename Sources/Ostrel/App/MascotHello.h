#pragma once

#include <QObject>

namespace ostrel {

// Asks the mascot to wave hello (the settings' "Wave hello" button does); in-process only, and
// nothing happens while no mascot listens. Main thread.
class MascotHello : public QObject {
    Q_OBJECT
public:
    static MascotHello& instance();
    static void sayHi() { emit instance().requested(); }
signals:
    void requested();
};

} // namespace ostrel
