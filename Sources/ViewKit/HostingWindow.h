#pragma once

#include "ViewKit/HostingView.h"

QT_FORWARD_DECLARE_CLASS(QSettings)

namespace viewkit {

enum class WindowKind {
    standard,               // a titled top-level window
    floatingPanel,          // borderless, transparent, above normal windows, never activated by a click
    mouseTransparentPanel,  // a floating panel the pointer passes through
};

struct WindowOptions {
    WindowKind kind = WindowKind::standard;
    QString title = {};
    QSize minimumSize = {};
    // The window follows its content's fitting size.
    bool sizeToContent = false;
    // Where the window's frame is saved when it changes and restored from when it opens.
    QSettings* frameSettings = nullptr;
    QString frameKey = {};
};

// A window built in code around a hosted root view. Closing a window hides it; its views
// and their state stay for the next time it is shown.
class HostingWindow : public HostingView {
    Q_OBJECT
public:
    HostingWindow(std::function<View()> root, WindowOptions options);

    const WindowOptions& options() const { return options_; }
    // Lets a floating panel take keyboard focus (for text input) and activates it.
    void makeKey();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void saveFrame();
    void fitContent();

    WindowOptions options_;
    bool restoring_ = false;
};

}  // namespace viewkit
