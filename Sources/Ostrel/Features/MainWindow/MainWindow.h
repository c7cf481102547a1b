#pragma once

#include "Observation/Observable.h"
#include "Platform/WindowBackdrop.h"

#include <QObject>

#include <memory>

namespace platform {
class WindowBlur;
}

namespace viewkit {
class HostingWindow;
}

namespace ostrel {

class AppModel;
class StoredUserDefaults;

// The main window around one AppRootView: 1080 × 740 at first, at least 900 × 620, its frame kept
// between runs, and the application menu's shortcuts (Ctrl for Command): Ctrl+0 the overview,
// Ctrl+, the settings, Ctrl+W closes the window and Ctrl+Q quits. Closing only hides it.
// Its views draw over what lies behind it where the desktop composites windows (the window has
// an alpha channel only then), and it asks the desktop to blur that where the desktop offers it
// and a view shows a blur; all follow a compositing manager starting or stopping.
class MainWindow : public QObject {
    Q_OBJECT
public:
    explicit MainWindow(AppModel& model, QObject* parent = nullptr);
    ~MainWindow() override;

    // Shows the window (on the page the model holds), raised and focused.
    void show();
    viewkit::HostingWindow& window() const { return *m_window; }

private:
    std::unique_ptr<StoredUserDefaults> m_defaults;
    // What the desktop offers behind windows now, for the views.
    viewkit::Observable<platform::WindowBackdrop::Capability> m_desktop {platform::WindowBackdrop::Capability::opaque};
    std::unique_ptr<viewkit::HostingWindow> m_window;
    std::unique_ptr<platform::WindowBlur> m_blur;
};

} // namespace ostrel
