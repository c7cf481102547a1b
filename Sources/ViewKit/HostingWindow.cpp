#include "ViewKit/HostingWindow.h"

#include <QCloseEvent>
#include <QPainterPath>
#include <QWindow>
#include <QSettings>

namespace viewkit {

HostingWindow::HostingWindow(std::function<View()> root, WindowOptions options)
    : HostingView(std::move(root))
    , options_(std::move(options))
{
    const bool panel = options_.kind != WindowKind::standard;
    if (panel) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setClickThrough(options_.kind == WindowKind::mouseTransparentPanel);
    } else if (options_.translucent) {
        setAttribute(Qt::WA_TranslucentBackground);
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

void HostingWindow::fitContent()
{
    resize(fittingSize().expandedTo(minimumSize()));
}

void HostingWindow::makeKey()
{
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

void HostingWindow::stayAbove(HostingWindow& below)
{
    winId(); // both native windows exist, so that the relation reaches the window manager
    below.winId();
    windowHandle()->setTransientParent(below.windowHandle());
    below.above_.emplace_back(this);
    if (isVisible() && below.isVisible()) {
        remap();
    }
}

void HostingWindow::remap()
{
    // The window manager reads the relation when the window is mapped, and only towards a
    // window it already manages.
    hide();
    show();
}

void HostingWindow::showEvent(QShowEvent* event)
{
    HostingView::showEvent(event);
    // The relation counts only once this window is mapped, which follows the show event.
    for (const QPointer<HostingWindow>& panel : above_) {
        if (panel && panel->isVisible()) {
            QMetaObject::invokeMethod(panel, &HostingWindow::remap, Qt::QueuedConnection);
        }
    }
}

void HostingWindow::setClickThrough(bool on)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, on);
    // Changed on the native window in place: re-creating it would hide the window.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowTransparentForInput, on);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) {
        window->setFlags(flags);
    }
}

void HostingWindow::setTranslucent(bool on)
{
    if (testAttribute(Qt::WA_TranslucentBackground) == on) {
        return;
    }
    const bool shown = isVisible();
    if (shown) {
        hide();
    }
    setAttribute(Qt::WA_TranslucentBackground, on);
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    if (testAttribute(Qt::WA_WState_Created)) {
        destroy();
    }
    if (shown) {
        show();
    }
}

void HostingWindow::setInputShape(std::optional<Shape> shape, std::optional<QRectF> area)
{
    inputShape_ = std::move(shape);
    inputArea_ = area;
    applyInputShape();
}

void HostingWindow::applyInputShape()
{
    if (!inputShape_) {
        clearMask();
        return;
    }
    const QPainterPath path = inputShape_->path(inputArea_.value_or(QRectF(rect())));
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void HostingWindow::closeEvent(QCloseEvent* event)
{
    saveFrame();
    hide();
    event->ignore();
}

void HostingWindow::moveEvent(QMoveEvent* event)
{
    HostingView::moveEvent(event);
    saveFrame();
}

void HostingWindow::resizeEvent(QResizeEvent* event)
{
    HostingView::resizeEvent(event);
    if (inputShape_ && !inputArea_) {
        applyInputShape(); // the shape fills the window
    }
    saveFrame();
}

void HostingWindow::saveFrame()
{
    if (restoring_ || !options_.frameSettings || options_.frameKey.isEmpty() || !isVisible()) {
        return;
    }
    options_.frameSettings->setValue(options_.frameKey, saveGeometry());
}

} // namespace viewkit
