#include "ViewKit/HostingView.h"

#include "ViewKit/AccessibleElements.h"
#include "ViewKit/AccessibleHostingView.h"
#include "ViewKit/BackingStoreWarmUp.h"
#include "ViewKit/FocusChain.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Transaction.h"
#include "ViewKit/WindowFrameClock.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <ranges>
#include <cmath>

namespace viewkit {

namespace {

// A point in `e`'s own coordinates, or in the named space around it.
QPointF localPoint(const Element& e, QPointF point, const QString& space = {})
{
    const QPointF local = point - e.frame().topLeft();
    return space.isEmpty() ? local : local + e.frameIn(space).topLeft();
}

bool enabled(const Element& e)
{
    return e.environment().enabled;
}

// The part of `frame` (the element's, in whole pixels) inside the bounds of the clipping
// views around the element.
QRegion unclippedPart(const Element& e, const QRect& frame)
{
    QRect visible = frame;
    for (const Element* a = e.parent(); a && !visible.isEmpty(); a = a->parent()) {
        if (const auto outline = a->node().clip(*a)) {
            visible &= outline->boundingRect().toAlignedRect();
        }
    }
    return visible.isEmpty() ? QRegion() : QRegion(visible);
}

// A menu, a picker's list or a dialog a view opened, up now (tooltips come and go by themselves).
bool isOpenedWindow(const QWidget* w)
{
    return w->isWindow() && w->isVisible() && w->windowType() != Qt::ToolTip;
}

std::vector<const Element*> ancestry(const Element* e)
{
    std::vector<const Element*> chain;
    for (; e; e = e->parent()) {
        chain.push_back(e);
    }
    return chain;
}

} // namespace

HostingView::HostingView(std::function<View()> root, QWidget* parent)
    : QWidget(parent)
    , host_(std::move(root))
    , accessibility_(std::make_unique<AccessibleElements>(*this))
{
    AccessibleHostingView::install();
    // Animation frames come with the window's repaints.
    host_.setFrameClock(std::make_shared<WindowFrameClock>(this));
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&host_, &ViewHost::updated, this, &HostingView::layoutNow);
    connect(qApp, &QApplication::focusChanged, this, &HostingView::hostedFocusChanged);
}

HostingView::~HostingView()
{
    pendingTap_.cancel();
    // QWidget's destructor gives up focus, after this object's members are gone.
    disconnect(qApp, nullptr, this, nullptr);
}

QSize HostingView::sizeHint() const
{
    return const_cast<HostingView*>(this)->fittingSize();
}

const Element& HostingView::root()
{
    if (!laidOut_ || host_.root() == nullptr) {
        layoutNow();
    }
    return *host_.root();
}

QSize HostingView::fittingSize()
{
    const QSizeF size = host_.fittingSize();
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void HostingView::layoutNow()
{
    host_.layout(QSizeF(size()));
    laidOut_ = true;
    syncHostedWidgets();
    updateFocus();
    accessibility_->prune();
    // Frames that only move animated values leave the tree as it was: nothing appears,
    // changes or is presented anew.
    if (std::exchange(syncedLayout_, host_.layouts()) != host_.layouts()) {
        syncPresentations();
        lifecycle_.update(*host_.root());
    }
    // Views may have moved under a resting pointer, or the pointer may have left with the window.
    if (pointer_ || !hovered_.empty()) {
        updateHover(pointer_);
    }
    // Only what changed is drawn again; a tree that did not change draws nothing. A frame is
    // drawn in the turn of the event loop that delivered it: a repaint posted for later would
    // wake the loop once more for each frame.
    if (const QRegion dirty = host_.takeDirtyRegion(); !dirty.isEmpty()) {
        if (host_.inFrame()) {
            repaint(dirty);
        } else {
            update(dirty);
        }
    }
}

const Element* HostingView::byIdentity(const QString& identity)
{
    root(); // laid out
    return host_.element(identity);
}

const Element* HostingView::handlerAt(QPointF point, const std::function<bool(const Interaction&)>& wants)
{
    for (const Element* e : ancestry(root().hitTest(point))) {
        if (wants(e->info->interaction)) {
            return enabled(*e) ? e : nullptr;
        }
    }
    return nullptr;
}

void HostingView::paintEvent(QPaintEvent* event)
{
    root(); // laid out
    QPainter painter(this);
    host_.paint(painter, event->region());
    paintFocusRing(painter);
}

void HostingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window that grows or shrinks about its content (a panel widening from its centre) keeps
    // what it shows where it was on the screen, and animates on from there.
    const QPointF origin = mapToGlobal(QPointF(0, 0));
    if (laidOut_) {
        host_.keepShownInPlace(origin - shownOrigin_);
    }
    shownOrigin_ = origin;
    followPointer();
    warmBackingStore(*window());
    layoutNow();
}

void HostingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Help shows on hover in every window, also in panels that are never the active window.
    window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    // A window that moves under a resting pointer puts other views under it.
    if (window() != this) {
        window()->installEventFilter(this);
    }
    warmBackingStore(*window());
    layoutNow();
    lifecycle_.resumeTasks(*host_.root());
}

void HostingView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A closed window only hides: its views' periodic work stops until it is shown again.
    lifecycle_.pauseTasks();
}

bool HostingView::event(QEvent* event)
{
    if (event->type() == QEvent::Move && isWindow()) {
        followPointer();
        updateHover(pointer_);
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = helpAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    if (event->type() == QEvent::WindowActivate) {
        // A view that asked for focus gets it once its window becomes key.
        updateFocus();
    }
    return QWidget::event(event);
}

bool HostingView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move && watched == window()) {
        followPointer();
        updateHover(pointer_);
    } else if (event->type() == QEvent::Hide && watched != window()) {
        // A window opened from here closed: once none is left, the pointer is wherever it went.
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (openedWindow()) {
                // Another took its place (a dialog one of its items asked for): its closing is heard too.
                watchOpenedWindows();
                return;
            }
            const QPointF global = QCursor::pos();
            pointerGlobal_ = global;
            followPointer();
            updateHover(pointer_);
            emit openedWindowsClosed();
        });
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* HostingView::openedWindow() const
{
    const auto children = findChildren<QWidget*>();
    const auto opened = std::find_if(children.begin(), children.end(), isOpenedWindow);
    return opened != children.end() ? *opened : nullptr;
}

void HostingView::watchOpenedWindows()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        if (isOpenedWindow(w)) {
            w->installEventFilter(this); // once: installing again only moves it first
        }
    }
}

QString HostingView::helpAt(QPointF point)
{
    for (const Element* e : ancestry(root().hitTest(point))) {
        if (!e->info->help.isEmpty()) {
            return e->info->help;
        }
    }
    return {};
}

// Pointer -----------------------------------------------------------------------------

void HostingView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The pointer takes over: the keyboard's ring goes until Tab brings it back.
        updateFocusRing();
        keyFocus_.clear();
        press(event->position());
    }
}

void HostingView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Taps are counted here against the double-click interval, so the second press is a press.
    mousePressEvent(event);
}

void HostingView::press(QPointF point)
{
    Press p {point, {}, {}, {}, {}, {}};
    const auto nearest = [&](auto wants) {
        const Element* e = handlerAt(point, wants);
        return e ? e->identity() : QString();
    };
    p.tap = nearest([](const Interaction& i) { return i.tap || i.popUp; });
    p.doubleTap = nearest([](const Interaction& i) { return bool(i.doubleTap); });
    // A control inside a double-clickable view (a button in a list row) takes its click at once,
    // and two clicks on it stay two clicks of the control.
    if (!p.tap.isEmpty() && p.tap.startsWith(p.doubleTap + u'/')) {
        p.doubleTap.clear();
    }
    p.pressing = nearest([](const Interaction& i) { return bool(i.pressing); });
    p.drag = nearest([](const Interaction& i) { return i.drag.has_value(); });
    p.dragSource = nearest([](const Interaction& i) { return bool(i.dragSource); });
    press_ = p;
    if (const Element* e = byIdentity(p.pressing)) {
        e->info->interaction.pressing(true);
    }
    // A drag that needs no distance starts with the press, so a press and release in place is a
    // drag too (a scrubber's tap picks the tapped position).
    if (const Element* e = byIdentity(p.drag); e && e->info->interaction.drag->minimumDistance <= 0) {
        dragTo(*e, point);
    }
}

void HostingView::dragTo(const Element& e, QPointF point)
{
    const DragGesture& drag = *e.info->interaction.drag;
    press_->dragging = true;
    if (drag.onChanged) {
        drag.onChanged(
            {localPoint(e, press_->start, drag.coordinateSpace), localPoint(e, point, drag.coordinateSpace)});
    }
}

void HostingView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    pointerGlobal_ = event->globalPosition();
    updateHover(point);
    if (!press_ || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPointF moved = point - press_->start;
    const double distance = std::hypot(moved.x(), moved.y());
    if (const Element* e = byIdentity(press_->drag)) {
        if (press_->dragging || distance >= e->info->interaction.drag->minimumDistance) {
            dragTo(*e, point);
        }
        return;
    }
    if (const Element* e = byIdentity(press_->dragSource); e && distance >= QApplication::startDragDistance()) {
        auto* drag = new QDrag(this);
        drag->setMimeData(dragData(*e).release());
        const QImage image = dragImage(*e);
        drag->setPixmap(QPixmap::fromImage(image));
        // The picture stays where it was grabbed.
        drag->setHotSpot((press_->start - e->frame().topLeft()).toPoint() * image.devicePixelRatio());
        press_.reset();
        drag->exec(Qt::CopyAction);
    }
}

void HostingView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        release(event->position());
    }
}

void HostingView::release(QPointF point)
{
    if (!press_) {
        return;
    }
    const Press p = *press_;
    press_.reset();
    if (const Element* e = byIdentity(p.pressing)) {
        e->info->interaction.pressing(false);
    }
    if (p.dragging) {
        if (const Element* e = byIdentity(p.drag); e && e->info->interaction.drag->onEnded) {
            const DragGesture& drag = *e->info->interaction.drag;
            drag.onEnded({localPoint(*e, p.start, drag.coordinateSpace), localPoint(*e, point, drag.coordinateSpace)});
        }
        return;
    }
    // A tap counts only when released over the view it started on.
    const auto under = ancestry(root().hitTest(point));
    const auto over = [&](const QString& identity) {
        return std::any_of(under.begin(), under.end(), [&](const Element* e) { return e->identity() == identity; });
    };
    const QString doubleTap = !p.doubleTap.isEmpty() && over(p.doubleTap) ? p.doubleTap : QString();
    const QString tap = !p.tap.isEmpty() && over(p.tap) ? p.tap : QString();
    if (!doubleTap.isEmpty()) {
        const int interval = QApplication::doubleClickInterval();
        if (lastTap_ == doubleTap && lastTapTime_.isValid() && lastTapTime_.elapsed() <= interval) {
            lastTap_.clear();
            pendingTap_.cancel();
            byIdentity(doubleTap)->info->interaction.doubleTap();
            return;
        }
        lastTap_ = doubleTap;
        lastTapTime_.start();
        if (!tap.isEmpty()) {
            // A single tap is only known once no second one follows in time.
            pendingTap_ = runAfter(
                interval,
                [this, tap] {
                    if (const Element* e = byIdentity(tap)) {
                        tapped(*e);
                    }
                },
                this);
        }
        return;
    }
    if (const Element* e = byIdentity(tap)) {
        tapped(*e);
    }
}

void HostingView::tapped(const Element& target)
{
    const Interaction& i = target.info->interaction;
    if (i.popUp) {
        i.popUp(this, target.frame().toAlignedRect());
        watchOpenedWindows();
    } else {
        i.tap();
    }
}

void HostingView::updateHover(std::optional<QPointF> point)
{
    // A layout with the pointer at rest re-checks what is under it without reporting it again.
    const bool moved = std::exchange(pointer_, point) != point;
    std::vector<const Element*> now;
    if (point) {
        for (const Element* e : ancestry(root().hitTest(*point))) {
            if (e->info->interaction.hover || e->info->interaction.continuousHover) {
                now.push_back(e);
            }
        }
    }
    std::vector<QString> identities;
    for (const Element* e : now) {
        identities.push_back(e->identity());
    }
    const std::vector<QString> before = std::exchange(hovered_, identities);
    // Collect first: handlers change state, and the tree stays as it is until the next turn.
    std::vector<std::function<void()>> calls;
    for (const QString& id : before) {
        if (std::find(identities.begin(), identities.end(), id) != identities.end()) {
            continue;
        }
        if (const Element* e = byIdentity(id)) {
            const Interaction& i = e->info->interaction;
            if (i.hover) {
                calls.push_back([f = i.hover] { f(false); });
            }
            if (i.continuousHover) {
                calls.push_back([f = i.continuousHover] { f(std::nullopt); });
            }
        }
    }
    // Outer views are entered before the views inside them (and left after them).
    for (const Element* e : std::ranges::reverse_view(now)) {
        const Interaction& i = e->info->interaction;
        const bool entered = std::find(before.begin(), before.end(), e->identity()) == before.end();
        if (entered && i.hover) {
            calls.push_back([f = i.hover] { f(true); });
        }
        if (i.continuousHover && (entered || moved)) {
            calls.push_back([f = i.continuousHover, at = localPoint(*e, *point)] { f(at); });
        }
    }
    for (const auto& call : calls) {
        call();
    }
}

void HostingView::followPointer()
{
    if (!pointerGlobal_) {
        return;
    }
    const QPointF local = mapFromGlobal(*pointerGlobal_);
    if (rect().contains(local.toPoint())) {
        pointer_ = local;
    } else {
        pointerGlobal_.reset();
        pointer_.reset();
    }
}

void HostingView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // The pointer may not move again: what is under it is hovered now (a window that moves or
    // changes shape under the pointer is left and entered again at once).
    pointerGlobal_ = event->globalPosition();
    updateHover(event->position());
}

void HostingView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A menu or dialog opened from here takes the pointer: what it was opened over stays hovered
    // until it closes.
    if (openedWindow()) {
        watchOpenedWindows();
        return;
    }
    pointerGlobal_.reset();
    updateHover(std::nullopt);
}

std::vector<const Element*> HostingView::scrollViewsAt(QPointF point)
{
    // Empty space between views scrolls too: what counts is the scroll view's visible frame.
    std::vector<const Element*> found = root().findAll([point](const Element& e) {
        return scrollOffset(e) && unclippedPart(e, e.frame().toAlignedRect()).contains(point.toPoint());
    });
    // Innermost first: the search meets a scroll view before any inside it.
    std::reverse(found.begin(), found.end());
    return found;
}

void HostingView::wheelEvent(QWheelEvent* event)
{
    // Touchpads report pixels, which move the content at once, under the fingers; wheels report
    // eighths of a degree, 15 degrees a notch, and a notch glides there.
    const bool precise = !event->pixelDelta().isNull();
    const QPointF delta = precise ? QPointF(event->pixelDelta()) : QPointF(event->angleDelta()) / 120.0 * 40.0;
    const bool vertical = std::abs(delta.y()) >= std::abs(delta.x());
    for (const Element* e : scrollViewsAt(event->position())) {
        const auto scroll = scrollOffset(*e);
        if (scroll->maximum <= 0 || (scroll->axis == Axis::vertical) != vertical) {
            continue;
        }
        const double step = vertical ? delta.y() : delta.x();
        const double target = std::clamp(scroll->offset.get() - step, 0.0, scroll->maximum);
        withAnimation(
            precise ? std::nullopt : std::optional(Animation::easeOut(0.18)), [&] { scroll->offset.set(target); });
        event->accept();
        return;
    }
    event->ignore();
}

// Keys ----------------------------------------------------------------------------------

void HostingView::keyPressEvent(QKeyEvent* event)
{
    KeyPress key {event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key(),
        event->modifiers() & ~Qt::KeypadModifier, event->text()};
    const bool activates = (key.key == Qt::Key_Space || key.key == Qt::Key_Return) && key.modifiers == Qt::NoModifier;
    const Element* focus = drawnFocus();
    if (focus && focus->info->interaction.adjustable && key.modifiers == Qt::NoModifier
        && focus->info->interaction.adjustable->pressKey(key.key)) {
        event->accept();
        return;
    }
    if (routeKey(key) || (activates && focus && activate(*focus)) || routeShortcut(key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HostingView::routeKey(const KeyPress& key)
{
    // The focused view and its ancestors first; with nothing focused, every key handler.
    std::vector<const Element*> candidates;
    const Element* drawn = drawnFocus();
    if (const Element* focus = drawn ? drawn : byIdentity(focused_)) {
        candidates = ancestry(focus);
    } else {
        candidates = root().findAll([](const Element& e) { return !e.info->interaction.keyHandlers.empty(); });
    }
    for (const Element* e : candidates) {
        if (!enabled(*e)) {
            continue;
        }
        for (const KeyHandler& handler : e->info->interaction.keyHandlers) {
            if ((!handler.key || *handler.key == key.key) && handler.action(key) == KeyPressResult::handled) {
                return true;
            }
        }
    }
    return false;
}

bool HostingView::routeShortcut(const KeyPress& key)
{
    const QKeySequence pressed(QKeyCombination(key.modifiers, Qt::Key(key.key)));
    const Element* owner = root().find([&](const Element& e) {
        return enabled(e) && e.info->interaction.keyboardShortcut && *e.info->interaction.keyboardShortcut == pressed;
    });
    return owner && activate(*owner);
}

bool HostingView::activate(const Element& element)
{
    const Element* target
        = element.find([](const Element& e) { return e.info->interaction.tap || e.info->interaction.popUp; });
    if (!target || !enabled(*target)) {
        return false;
    }
    tapped(*target);
    return true;
}

// Tab, Shift+Tab and the focus ring ----------------------------------------------------

bool HostingView::takesFocus(const Element& e) const
{
    if (!enabled(e) || e.frame().isEmpty()) {
        return false;
    }
    if (e.info->interaction.hosted) {
        const auto it = hosted_.find(e.identity());
        const QWidget* widget = it != hosted_.end() ? it->second.data() : nullptr;
        return widget && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
    }
    return e.info->interaction.focusable;
}

const Element* HostingView::keyboardFocus()
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return nullptr;
    }
    if (focus == this) {
        return byIdentity(keyFocus_);
    }
    for (const auto& [identity, widget] : hosted_) {
        if (widget && (widget == focus || widget->isAncestorOf(focus))) {
            return byIdentity(identity);
        }
    }
    return nullptr;
}

const Element* HostingView::drawnFocus()
{
    const Element* e = hasFocus() ? byIdentity(keyFocus_) : nullptr;
    return e && !e->info->interaction.hosted ? e : nullptr; // a native field has its own focus
}

bool HostingView::focusNextPrevChild(bool next)
{
    // Hosted widgets hand Tab up to here, so drawn and native stops share one order. The
    // order wraps around: the hosting view is its window's content.
    const auto chain = FocusChain::of(root(), [this](const Element& e) { return takesFocus(e); });
    const Element* target = FocusChain::step(chain, keyboardFocus(), next);
    if (!target) {
        return QWidget::focusNextPrevChild(next);
    }
    // The stop comes into view before it takes the focus: a native field scrolled out of view is
    // hidden, and a lazy stack builds the rows around it, where the following stops are. Not when
    // Qt hands the focus on from a field that was just hidden, as scrolling it away does.
    const QWidget* from = QApplication::focusWidget();
    if ((!from || from->isVisible()) && scrollIntoView(*target)) {
        const QString identity = target->identity();
        layoutNow();
        target = byIdentity(identity);
        if (!target) {
            return true;
        }
    }
    moveFocus(*target, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void HostingView::moveFocus(const Element& target, Qt::FocusReason reason)
{
    updateFocusRing();
    keyFocus_ = target.identity();
    if (QWidget* widget = hostedWidget(target)) {
        widget->setFocus(reason); // its focus binding follows through hostedFocusChanged
        return;
    }
    // A drawn view's focus binding follows the keyboard, and another view's lets go.
    const auto bound = ancestry(&target);
    const auto owner = std::find_if(
        bound.begin(), bound.end(), [](const Element* e) { return bool(e->info->interaction.focusChanged); });
    const QString ownerIdentity = owner != bound.end() ? (*owner)->identity() : QString();
    if (ownerIdentity != focused_) {
        if (const Element* old = byIdentity(std::exchange(focused_, ownerIdentity))) {
            old->info->interaction.focusChanged(false);
        }
        if (owner != bound.end()) {
            (*owner)->info->interaction.focusChanged(true);
        }
    }
    setFocus(reason);
    updateFocusRing();
    accessibility_->focusMoved(target);
}

// QWidget's own handlers draw the whole window again, which only the ring needs: on a window's
// first show that second frame, as it becomes active, costs as much as the first.
void HostingView::focusInEvent(QFocusEvent*)
{
    updateFocusRing();
}

void HostingView::focusOutEvent(QFocusEvent*)
{
    updateFocusRing();
}

void HostingView::updateFocusRing()
{
    const Element* e = keyFocus_.isEmpty() ? nullptr : byIdentity(keyFocus_);
    if (e && !e->info->interaction.hosted) {
        update(focusRingOutline(*e).adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth).toAlignedRect());
    }
}

QRectF HostingView::focusRingOutline(const Element& focused)
{
    return focused.frame().adjusted(-2.5, -2.5, 2.5, 2.5);
}

void HostingView::paintFocusRing(QPainter& painter)
{
    const Element* e = drawnFocus();
    if (!e) {
        return;
    }
    QColor ring = palette().color(QPalette::Highlight);
    ring.setAlphaF(0.8);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring, ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(focusRingOutline(*e), 5, 5);
    painter.restore();
}

// Context menus -------------------------------------------------------------------------

void HostingView::contextMenuEvent(QContextMenuEvent* event)
{
    // The pointer's view, or with the menu key the view the keyboard is on.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const Element* from = byKeyboard ? keyboardFocus() : root().hitTest(event->pos());
    for (const Element* e : ancestry(from)) {
        if (e->info->interaction.contextMenu) {
            if (!enabled(*e)) {
                break;
            }
            const QPoint at = byKeyboard ? e->frame().bottomLeft().toPoint() : event->pos();
            e->info->interaction.contextMenu(this, at);
            watchOpenedWindows();
            event->accept();
            return;
        }
    }
    event->ignore();
}

// Focus and hosted widgets --------------------------------------------------------------

QWidget* HostingView::hostedWidget(const Element& element) const
{
    const Element* e = element.find([](const Element& c) { return c.info->interaction.hosted.has_value(); });
    if (!e) {
        return nullptr;
    }
    const auto it = hosted_.find(e->identity());
    return it == hosted_.end() ? nullptr : it->second.data();
}

void HostingView::syncHostedWidgets()
{
    std::map<QString, QPointer<QWidget>> kept;
    host_.root()->visit(Element::holdsHostedWidgets, [&](const Element& e) {
        const auto& hosted = e.info->interaction.hosted;
        if (!hosted) {
            return;
        }
        QPointer<QWidget> widget;
        if (const auto it = hosted_.find(e.identity()); it != hosted_.end() && it->second) {
            widget = it->second;
        } else {
            widget = hosted->make(this);
        }
        const QRect frame = e.frame().toAlignedRect();
        widget->setGeometry(frame);
        // A label given to the field's view names the native field to screen readers.
        for (const Element* p = &e; p && p->children().size() <= 1; p = p->parent()) {
            if (!p->info->accessibilityLabel.isEmpty()) {
                widget->setAccessibleName(p->info->accessibilityLabel);
                break;
            }
        }
        widget->setEnabled(enabled(e));
        hosted->update(widget);
        // Only the part inside the clipping views around it shows (a field scrolled half out of view).
        const QRegion visible = unclippedPart(e, frame);
        if (visible == QRegion(frame)) {
            widget->clearMask();
        } else if (!visible.isEmpty()) {
            widget->setMask(visible.translated(-frame.topLeft()));
        }
        widget->setVisible(!visible.isEmpty());
        kept[e.identity()] = widget;
    });
    // Widgets whose views went away go with them.
    for (auto& [identity, widget] : hosted_) {
        if (!kept.contains(identity) && widget) {
            delete widget.data();
        }
    }
    hosted_ = std::move(kept);
}

void HostingView::syncPresentations()
{
    std::map<QString, QPointer<QWidget>> shown;
    host_.root()->visit(Element::holdsPresentations, [&](const Element& e) {
        const auto& presentation = e.info->interaction.presentation;
        if (!presentation || !presentation->isPresented) {
            return;
        }
        const auto it = presented_.find(e.identity());
        if (it != presented_.end() && it->second) {
            shown[e.identity()] = it->second;
            return;
        }
        QWidget* made = presentation->make(this);
        // Watched from the start, like a menu opened from here: its closing re-checks the hover.
        if (made) {
            made->installEventFilter(this);
        }
        shown[e.identity()] = made;
    });
    for (auto& [identity, window] : presented_) {
        if (!shown.contains(identity) && window) {
            window->deleteLater();
        }
    }
    presented_ = std::move(shown);
}

void HostingView::hostedFocusChanged(QWidget* old, QWidget* now)
{
    // A hosted field that gains or loses focus by the user's hand updates the focus binding.
    const auto owner = [this](QWidget* w) -> const Element* {
        for (const auto& [identity, widget] : hosted_) {
            if (w && widget && (widget == w || widget->isAncestorOf(w))) {
                for (const Element* e : ancestry(byIdentity(identity))) {
                    if (e->info->interaction.focusChanged) {
                        return e;
                    }
                }
            }
        }
        return nullptr;
    };
    const Element* lost = owner(old);
    const Element* gained = owner(now);
    if (lost == gained) {
        return;
    }
    if (lost) {
        if (focused_ == lost->identity()) {
            focused_.clear();
        }
        lost->info->interaction.focusChanged(false);
    }
    if (gained) {
        focused_ = gained->identity();
        gained->info->interaction.focusChanged(true);
    }
}

void HostingView::updateFocus()
{
    const Element* wanted = nullptr;
    host_.root()->visit(Element::holdsFocusRequests, [&](const Element& e) {
        if (!wanted && e.info->interaction.focusRequested && e.info->interaction.focusRequested()) {
            wanted = &e;
        }
    });
    const QString identity = wanted ? wanted->identity() : QString();
    if (identity != focused_) {
        const QString previous = std::exchange(focused_, identity);
        if (const Element* old = byIdentity(previous)) {
            old->info->interaction.focusChanged(false);
        }
    }
    if (wanted) {
        if (QWidget* widget = hostedWidget(*wanted)) {
            if (isActiveWindow() && !widget->hasFocus()) {
                widget->setFocus(Qt::OtherFocusReason);
            }
        } else if (isActiveWindow() && !hasFocus()) {
            setFocus(Qt::OtherFocusReason);
        }
    }
}

// Drag and drop -------------------------------------------------------------------------

const Element* HostingView::dragSource(const Element& element) const
{
    // The source is the element, the nearest one around it, or else one inside it.
    const auto isSource = [](const Element& e) { return bool(e.info->interaction.dragSource); };
    const auto around = ancestry(&element);
    const auto outer = std::find_if(around.begin(), around.end(), [&](const Element* e) { return isSource(*e); });
    return outer != around.end() ? *outer : element.find(isSource);
}

std::unique_ptr<QMimeData> HostingView::dragData(const Element& element) const
{
    const Element* source = dragSource(element);
    if (!source) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setUrls(source->info->interaction.dragSource());
    return data;
}

QImage HostingView::dragImage(const Element& element) const
{
    const Element* source = dragSource(element);
    if (!source || source->frame().isEmpty()) {
        return {};
    }
    const QRectF frame = source->frame();
    const double ratio = devicePixelRatioF();
    QImage image((frame.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(-frame.topLeft());
    source->paint(painter);
    return image;
}

void HostingView::dragEnterEvent(QDragEnterEvent* event)
{
    routeDrop(event, QEvent::DragEnter);
}
void HostingView::dragMoveEvent(QDragMoveEvent* event)
{
    routeDrop(event, QEvent::DragMove);
}
void HostingView::dropEvent(QDropEvent* event)
{
    routeDrop(event, QEvent::Drop);
}

void HostingView::dragLeaveEvent(QDragLeaveEvent*)
{
    if (const Element* e = byIdentity(std::exchange(dropTarget_, QString()))) {
        if (const std::function<void(const DropInfo&)> exited = e->info->interaction.drop->dropExited) {
            exited({});
        }
    }
}

void HostingView::routeDrop(QDropEvent* event, QEvent::Type type)
{
    const QMimeData* mime = event->mimeData();
    // Only local files are taken: other URLs are no files to import. A drop only ever copies: a
    // destination that keeps where the files lie would point at nothing once a move took them away.
    QList<QUrl> urls;
    if (mime && mime->hasUrls() && (event->possibleActions() & Qt::CopyAction)) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile()) {
                urls.push_back(url);
            }
        }
    }
    const QPointF point = event->position();
    const Element* target
        = urls.isEmpty() ? nullptr : handlerAt(point, [](const Interaction& i) { return i.drop.has_value(); });
    const Element* previous = byIdentity(dropTarget_);
    const bool entering = previous != target;
    // A handler changes state, and the change may rebuild the tree at once: everything the handlers
    // need is taken from the elements before the first one runs.
    const std::function<void(const DropInfo&)> exited
        = previous && entering ? previous->info->interaction.drop->dropExited : nullptr;
    const std::optional<DropDelegate> delegate = target ? std::optional(*target->info->interaction.drop) : std::nullopt;
    const DropInfo info {target ? localPoint(*target, point) : point, urls};
    dropTarget_ = target ? target->identity() : QString();
    if (exited) {
        exited({});
    }
    if (!delegate || !delegate->validateDrop(info)) {
        dropTarget_.clear();
        event->ignore();
        return;
    }
    if (type == QEvent::Drop) {
        dropTarget_.clear();
        const bool done = delegate->performDrop && delegate->performDrop(info);
        if (done) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    if (entering && delegate->dropEntered) {
        delegate->dropEntered(info);
    }
    if (delegate->dropUpdated) {
        delegate->dropUpdated(info);
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace viewkit
