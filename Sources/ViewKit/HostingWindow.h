#pragma once

#include "ViewKit/HostingView.h"
#include "ViewKit/Shape.h"

QT_FORWARD_DECLARE_CLASS(QSettings)

namespace viewkit {

enum class WindowKind {
    standard, // a titled top-level window
    floatingPanel, // borderless, transparent, above normal windows, never activated by a click
    mouseTransparentPanel, // a floating panel the pointer passes through
};

struct WindowOptions {
    WindowKind kind = WindowKind::standard;
    QString title = {};
    QSize minimumSize = {};
    // The window follows its content's fitting size.
    bool sizeToContent = false;
    // A titled window whose content draws its own background, translucent where it likes, so
    // that a compositing manager shows what lies behind it. Without one, translucent pixels come
    // out dark: the content then draws every pixel opaque (see setTranslucent).
    bool translucent = false;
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
    // Keeps this panel above the panel `below` whichever is raised later: the window
    // manager keeps a panel over the one it is transient for.
    void stayAbove(HostingWindow& below);
    // Takes the pointer only inside `shape` filling `area` (the whole window when none);
    // clicks elsewhere go through to the windows beneath, and nothing is drawn there. No
    // shape takes the pointer everywhere again.
    void setInputShape(std::optional<Shape> shape, std::optional<QRectF> area = std::nullopt);
    // Lets every click through to the windows beneath, or takes them again.
    void setClickThrough(bool on);
    // Gives a translucent titled window an alpha channel, or takes it away while its content
    // paints every pixel opaque: Qt clears a window with alpha before each paint, the whole
    // window on its first. The native window is made again (hidden meanwhile) when it exists,
    // since its visual is chosen as it is made.
    void setTranslucent(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void saveFrame();
    void fitContent();
    void applyInputShape();
    void remap();

    WindowOptions options_;
    // The panels that stay above this one.
    std::vector<QPointer<HostingWindow>> above_;
    std::optional<Shape> inputShape_;
    std::optional<QRectF> inputArea_;
    bool restoring_ = false;
};

} // namespace viewkit
