#pragma once

#include "ViewKit/Lifecycle.h"
#include "ViewKit/Task.h"
#include "ViewKit/ViewHost.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <map>

QT_FORWARD_DECLARE_CLASS(QMimeData)
QT_FORWARD_DECLARE_CLASS(QImage)

namespace viewkit {

class AccessibleElements;

// A widget that shows a root view: it owns the view's host (state and observation), lays
// it out and paints it whenever it changes, places hosted native widgets at their views'
// rectangles, runs lifecycle handlers, and routes pointer, wheel, key and drop input to the
// views under the pointer or in focus.
class HostingView : public QWidget {
    Q_OBJECT
public:
    explicit HostingView(std::function<View()> root, QWidget* parent = nullptr);
    ~HostingView() override;

    ViewHost& host() { return host_; }
    // The tree laid out for the widget's current size.
    const Element& root();
    // The size the content would like with nothing proposed, for windows sized to it.
    QSize fittingSize();
    // Lays out now, if anything changed, and brings hosted widgets and handlers up to date.
    void layoutNow();
    // The help text of the view under `point`, shown as a tooltip.
    QString helpAt(QPointF point);
    // The native widget hosted for `element` (or inside it), if any.
    QWidget* hostedWidget(const Element& element) const;
    // What dragging `element` carries: the file URLs of the drag source it is part of, as
    // text/uri-list (null when it is part of none).
    std::unique_ptr<QMimeData> dragData(const Element& element) const;
    // The picture a drag of `element` shows under the pointer: its drag source as drawn.
    QImage dragImage(const Element& element) const;
    // The view Tab and Shift+Tab last moved to, or the one whose hosted widget has focus;
    // null while the keyboard is elsewhere.
    const Element* keyboardFocus();
    // The element of the current tree with this identity, or null.
    const Element* element(const QString& identity) { return byIdentity(identity); }
    // The accessibility interfaces of the view's elements, which the view owns.
    AccessibleElements& accessibleElements() { return *accessibility_; }
    // Does what a tap on `element` (or the first tappable view inside it) does.
    bool activate(const Element& element);
    // A window opened from the views (a menu, a picker's list, a dialog) that is up now, or null.
    QWidget* openedWindow() const;

    QSize sizeHint() const override;

signals:
    // The last window opened from the views closed; the pointer has been looked for again.
    void openedWindowsClosed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The views a press started on: the nearest enabled handler of each kind above the hit.
    struct Press {
        QPointF start;
        QString tap, doubleTap, pressing, drag, dragSource;
        bool dragging = false;
    };
    const Element* byIdentity(const QString& identity);
    // Walks from the view under `point` to the root; the first enabled view `wants` is returned.
    const Element* handlerAt(QPointF point, const std::function<bool(const Interaction&)>& wants);
    void press(QPointF point);
    // The press on `drag` (the element with the drag gesture) is a drag, now at `point`.
    void dragTo(const Element& drag, QPointF point);
    void release(QPointF point);
    void tapped(const Element& target);
    void updateHover(std::optional<QPointF> point);
    // The window moved or resized under a resting pointer: the pointer is over another point of
    // the view now, or outside it.
    void followPointer();
    // Watches the windows opened from here: what they cover stays hovered while they are up, and
    // the pointer is looked for again once they close.
    void watchOpenedWindows();
    // The scroll views whose visible frames hold `point`, innermost first.
    std::vector<const Element*> scrollViewsAt(QPointF point);
    void syncHostedWidgets();
    void syncPresentations();
    void updateFocus();
    void hostedFocusChanged(QWidget* old, QWidget* now);
    bool routeKey(const KeyPress& key);
    bool routeShortcut(const KeyPress& key);
    bool takesFocus(const Element& e) const;
    void moveFocus(const Element& target, Qt::FocusReason reason);
    // The drawn view Tab moved to, while the widget itself has the keyboard.
    const Element* drawnFocus();
    void paintFocusRing(QPainter& painter);
    // Repaints where the ring around the keyboard's drawn view lies, to show or clear it.
    void updateFocusRing();
    static QRectF focusRingOutline(const Element& focused);
    static constexpr double ringWidth = 3;
    const Element* dragSource(const Element& element) const;
    void routeDrop(QDropEvent* event, QEvent::Type type);

    ViewHost host_;
    Lifecycle lifecycle_;
    std::map<QString, QPointer<QWidget>> hosted_;
    std::map<QString, QPointer<QWidget>> presented_;
    std::optional<Press> press_;
    QString lastTap_;
    QElapsedTimer lastTapTime_;
    DelayedStep pendingTap_;
    std::vector<QString> hovered_;
    std::optional<QPointF> pointer_;
    // Where the pointer last was on the desktop, while it is over the view.
    std::optional<QPointF> pointerGlobal_;
    QString focused_;
    // The drawn view Tab moved to (its ring shows while the widget has focus).
    QString keyFocus_;
    QString dropTarget_;
    std::unique_ptr<AccessibleElements> accessibility_;
    bool laidOut_ = false;
    // Where the view's top left was on the screen when it last changed size.
    QPointF shownOrigin_;
    // The host's layout pass the lifecycle and presentations were last brought up to date with.
    int syncedLayout_ = -1;
};

} // namespace viewkit
