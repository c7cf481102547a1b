#include "ViewKit/HostingWindow.h"

#include <QCloseEvent>
#include <QSettings>

namespace viewkit {

HostingWindow::HostingWindow(std::function<View()> root, WindowOptions options)
    : HostingView(std::move(root)), options_(std::move(options)) {
    const bool panel = options_.kind != WindowKind::standard;
    if (panel) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                       (options_.kind == WindowKind::mouseTransparentPanel ? Qt::WindowTransparentForInput : Qt::WindowFlags()));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents, options_.kind == WindowKind::mouseTransparentPanel);
    }
    setWindowTitle(options_.title);
    if (options_.minimumSize.isValid()) {
        setMinimumSize(options_.minimumSize);
    }
    if (options_.sizeToContent) {
        connect(&host(), &ViewHost::updated, this, &HostingWindow::fitContent);
        fitContent();
    }
    if (options_.frameSettings && !options_.frameKey.isEmpty()) {
        const QByteArray saved = options_.frameSettings->value(options_.frameKey).toByteArray();
        restoring_ = true;
        if (!saved.isEmpty()) {
            restoreGeometry(saved);
        }
        restoring_ = false;
    }
}

void HostingWindow::fitContent() {
    resize(fittingSize().expandedTo(minimumSize()));
}

void HostingWindow::makeKey() {
    const bool visible = isVisible();
    // Changing the flags re-creates the native window, which hides it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (visible) {
        show();
    }
    raise();
    activateWindow();
}

void HostingWindow::closeEvent(QCloseEvent* event) {
    saveFrame();
    hide();
    event->ignore();
}

void HostingWindow::moveEvent(QMoveEvent* event) {
    HostingView::moveEvent(event);
    saveFrame();
}

void HostingWindow::resizeEvent(QResizeEvent* event) {
    HostingView::resizeEvent(event);
    saveFrame();
}

void HostingWindow::saveFrame() {
    if (restoring_ || !options_.frameSettings || options_.frameKey.isEmpty() || !isVisible()) {
        return;
    }
    options_.frameSettings->setValue(options_.frameKey, saveGeometry());
}

}  // namespace viewkit
