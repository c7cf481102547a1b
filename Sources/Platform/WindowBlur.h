#pragma once

#include <QObject>
#include <QRegion>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

class WindowBackdrop;

// Keeps one window's request for a blur behind it in step with what its views want and what the
// desktop offers: it asks while both agree, withdraws when either stops, follows a compositor
// starting or stopping, and sends nothing the desktop has already been told.
class WindowBlur final : public QObject {
    Q_OBJECT
public:
    // `area` says what to blur, in the window's device pixels, and is asked only while a blur is
    // wanted and offered: an empty area blurs nothing. Without it the whole window blurs.
    WindowBlur(WindowBackdrop& backdrop, QWidget& window, std::function<QRegion()> area = {});

    void setWanted(bool wanted);
    // Brings the request up to date, after the area changed.
    void update();

private:
    WindowBackdrop& m_backdrop;
    QWidget& m_window;
    std::function<QRegion()> m_area;
    bool m_wanted = false;
    // What the desktop was last asked to blur (an empty region is the whole window); none when nothing.
    std::optional<QRegion> m_blurred;
};

} // namespace platform
