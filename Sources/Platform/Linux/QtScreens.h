#pragma once

#include "Platform/Screens.h"

#include <QObject>

class QScreen;

namespace platform {

// The screens as Qt knows them, read once and again only when Qt reports a screen added, removed,
// made primary, resized or given another work area: callers that ask many times a second (the
// mascot's frames) read a kept list. Receivers of those signals connected before this one was made
// read the old list while the signal is delivered. No Linux display has a camera housing cut into it, so there is
// never a notch screen and the panel takes its top-centre placement.
class QtScreens final : public QObject, public Screens {
    Q_OBJECT
public:
    QtScreens();

    QList<Screen> screens() const override { return m_screens; }
    std::optional<Screen> primary() const override;
    std::optional<Screen> notchScreen() const override { return std::nullopt; }

private:
    void follow(QScreen* screen);
    void reread();

    QList<Screen> m_screens;
};

} // namespace platform
