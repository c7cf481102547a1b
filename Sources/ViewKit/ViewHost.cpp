#include "ViewKit/ViewHost.h"

#include "ViewKit/FrameBeat.h"
#include "ViewKit/ReduceMotion.h"
#include "ViewKit/RepaintRects.h"
#include "ViewKit/Transaction.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <cmath>

namespace viewkit {

ViewHost::ViewHost(std::function<View()> root, QObject* parent)
    : QObject(parent)
    , rootView_(std::move(root))
{
    followDesktopMotion();
    session_.setChangeHandler([this] { invalidate(false); });
    setFrameClock(std::make_shared<SystemFrameClock>());
}

void ViewHost::followDesktopMotion()
{
    motionObservation_ = withObservationTracking([this] { environment_.reduceMotion = desktopReducesMotion(); },
        [this] {
            followDesktopMotion();
            invalidate(true);
        });
}

void ViewHost::setFrameClock(std::shared_ptr<FrameClock> clock)
{
    if (clock_) {
        clock_->cancel();
        clock_->setFrameHandler(nullptr);
    }
    clock_ = std::move(clock);
    clock_->setFrameHandler([this](double time) { advance(time); });
    scheduleFrame();
}

void ViewHost::advance(double time)
{
    // Views that draw the time are drawn again as they are: nothing is built or laid out for them.
    session_.setFrameTime(time, clock_->date(time));
    for (const auto& due : session_.takeDueRedraws(time)) {
        if (const auto handle = due.lock()) {
            (*handle)->node().redraw(**handle);
        }
    }
    // Views due now (timelines) are built again alone, like bodies whose reads changed.
    if (laidOutSize_.width() >= 0 && session_.takeDueRebuilds(time)) {
        layout(laidOutSize_);
    } else if (!animator_.isIdle()) {
        // What moves is repainted where it was drawn and where it is drawn now.
        const bool known = animator_.damageShown();
        animator_.apply(time);
        repaintAll_ = repaintAll_ || !known || !animator_.damageShown();
    }
    scheduleFrame();
    const QScopedValueRollback frame(inFrame_, true);
    emit updated();
}

void ViewHost::scheduleFrame()
{
    if (!clock_) {
        return;
    }
    if (!animator_.isIdle()) {
        // On the grid of the frame interval, in step with every other frame loop that keeps to it.
        const double next = FrameClock::nextFrame(clock_->now(), frameInterval_);
        if (session_.redrawTime() && *session_.redrawTime() <= next) {
            clock_->requestFrame(*session_.redrawTime());
        } else {
            clock_->requestFrame(next);
        }
    } else if (session_.redrawTime()) {
        clock_->requestFrame(*session_.redrawTime());
    } else {
        clock_->cancel();
    }
}

ViewHost::~ViewHost()
{
    // The observed values may outlive the host.
    buildObservation_.cancel();
    layoutObservation_.cancel();
    motionObservation_.cancel();
    // A shared clock may outlive the host.
    clock_->cancel();
    clock_->setFrameHandler(nullptr);
}

void ViewHost::setEnvironment(Environment env)
{
    environment_ = std::move(env);
    dirty_ = true;
}

void ViewHost::invalidate(bool whole)
{
    dirty_ = dirty_ || whole;
    if (const Transaction* transaction = currentTransaction()) {
        pendingAnimation_ = transaction->animation;
    }
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    if (FrameBeat::serving()) {
        // Changed by a frame: built and drawn in the same wakeup, as the frame's own changes are.
        FrameBeat::shared().afterServing(this, [this] {
            const QScopedValueRollback frame(inFrame_, true);
            updateNow();
        });
        return;
    }
    QMetaObject::invokeMethod(this, &ViewHost::updateNow, Qt::QueuedConnection);
}

void ViewHost::updateNow()
{
    scheduled_ = false;
    if (dirty_) {
        rebuild();
        emit updated();
    } else if (rebuildChangedBodies()) {
        emit updated();
    }
}

void ViewHost::rebuild()
{
    buildObservation_.cancel();
    layoutObservation_.cancel();
    detail::TrackingScope scope;
    ++evaluations_;
    if (root_) {
        // A tree rebuilt in part but not laid out yet still holds the laid-out elements it kept.
        root_->retire();
        retired_.push_back(std::move(root_));
    }
    // Everything is built anew.
    session_.takeChangedBodies();
    session_.takeMovedElements();
    rebuiltBodies_.clear();
    session_.rebuilding(QStringLiteral("root"));
    session_.setFrameTime(clock_->now(), clock_->date(clock_->now()));
    // The root is evaluated like a component body, so that it may declare state.
    const View root = session_.evaluateBody(QStringLiteral("root"), environment_, rootView_);
    root_ = session_.build(root, environment_);
    buildObservation_ = scope.subscribe([this] { invalidate(true); });
    dirty_ = false;
    rebuilt_ = true;
    relayout_ = true;
    repaintAll_ = true;
    index_.clear();
}

bool ViewHost::rebuildChangedBodies()
{
    const auto bodies = session_.takeChangedBodies();
    bool any = false;
    session_.setFrameTime(clock_->now(), clock_->date(clock_->now()));
    for (const auto& body : bodies) {
        // Outer bodies first: rebuilding one drops the bodies inside it from the list.
        if (const auto handle = body.lock()) {
            Element& element = **handle;
            session_.rebuilding(element.identity());
            std::shared_ptr<Element> old = element.rebuild();
            if (!old) {
                continue;
            }
            element.damage(old->paintBounds());
            retired_.push_back(std::move(old));
            rebuiltBodies_.push_back(body);
            any = true;
        }
    }
    for (const auto& moved : session_.takeMovedElements()) {
        if (const auto handle = moved.lock()) {
            (*handle)->setNeedsPlacement();
            (*handle)->damage((*handle)->paintBounds());
            any = true;
        }
    }
    if (any) {
        rebuilt_ = true;
        relayout_ = true;
        index_.clear();
    }
    return any;
}

const Element& ViewHost::layout(QSizeF size)
{
    if (dirty_ || !root_) {
        rebuild();
    } else {
        rebuildChangedBodies();
    }
    if (size != laidOutSize_ || relayout_) {
        repaintAll_ = repaintAll_ || size != laidOutSize_;
        relayout_ = false;
        session_.nextLayoutPass();
        index_.clear();
        detail::TrackingScope scope;
        const bool natural = size.height() <= 0;
        const ProposedSize proposal {size.width(), natural ? std::nullopt : std::optional<double>(size.height())};
        // Lazy stacks place rows on estimated lengths and ask again once they measured them.
        constexpr int maximumPasses = 3;
        for (int pass = 0; pass < maximumPasses; ++pass) {
            QSizeF chosen = root_->sizeThatFits(proposal);
            // The root fills the given size, its content placed like a frame centres it.
            const QSizeF area(size.width(), natural ? chosen.height() : size.height());
            chosen = chosen.boundedTo(area);
            root_->place(
                QRectF(QPointF((area.width() - chosen.width()) / 2, (area.height() - chosen.height()) / 2), chosen),
                proposal);
            if (!session_.takeRelayoutRequest()) {
                break;
            }
        }
        laidOutSize_ = size;
        ++layouts_;
        layoutObservation_.cancel();
        layoutObservation_ = scope.subscribe([this] { invalidate(true); });
        // Content built during layout (geometry readers) counts as declared.
        session_.dropUnusedState();
        const bool updated = std::exchange(rebuilt_, false);
        for (const auto& body : std::exchange(rebuiltBodies_, {})) {
            if (const auto handle = body.lock()) {
                (*handle)->damage((*handle)->paintBounds());
            }
        }
        dispatchPreferences();
        const double now = clock_->now();
        // Motion already in flight was last drawn at an earlier time than any bounds here tell.
        const bool wasMoving = !animator_.isIdle();
        animator_.reconcile(
            std::exchange(retired_, {}), updated, *root_, now, std::exchange(pendingAnimation_, std::nullopt));
        animator_.apply(now);
        // Motion that starts now shows where it was drawn before: the change's own damage, and
        // where the animated views are drawn now, cover it.
        repaintAll_ = repaintAll_ || (!animator_.isIdle() && (wasMoving || !animator_.damageShown()));
        scheduleFrame();
    }
    return *root_;
}

void ViewHost::keepShownInPlace(QPointF delta)
{
    if (!root_ || delta.isNull()) {
        return;
    }
    root_->translate(-delta);
    animator_.shift(-delta);
    relayout_ = true;
}

QSizeF ViewHost::fittingSize()
{
    if (dirty_ || !root_) {
        rebuild();
    }
    return root_->sizeThatFits(ProposedSize {std::nullopt, std::nullopt});
}

void ViewHost::dispatchPreferences()
{
    std::vector<std::pair<const Element*, const PreferenceObserver*>> observers;
    root_->visit(Element::holdsPreferenceObservers, [&](const Element& e) {
        for (const auto& observer : e.info->preferenceObservers) {
            observers.emplace_back(&e, &observer);
        }
    });
    std::map<QString, std::shared_ptr<const void>> reported;
    std::vector<std::pair<const PreferenceObserver*, std::shared_ptr<const void>>> changed;
    for (const auto& [element, observer] : observers) {
        const QString key = element->identity() + QLatin1Char('|') + QString::fromLatin1(observer->key.name());
        auto value = observer->collect(*element);
        const auto previous = reportedPreferences_.find(key);
        if (previous == reportedPreferences_.end() || !observer->equal(previous->second.get(), value.get())) {
            changed.emplace_back(observer, value);
        }
        reported[key] = std::move(value);
    }
    reportedPreferences_ = std::move(reported);
    // Handlers may change state, which schedules the next update; the tree stays valid here.
    for (const auto& [observer, value] : changed) {
        observer->call(value.get());
    }
}

QImage ViewHost::render(const RenderOptions& options)
{
    if (options.colorScheme && environment_.colorScheme != *options.colorScheme) {
        environment_.colorScheme = *options.colorScheme;
        dirty_ = true;
    }
    const Element& root = layout(options.size);
    const double height = options.size.height() > 0 ? options.size.height() : std::ceil(root.frame().bottom());
    QImage image(QSize(int(std::ceil(options.size.width() * options.devicePixelRatio)),
                     int(std::ceil(height * options.devicePixelRatio))),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(options.devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

void ViewHost::paint(QPainter& painter, std::optional<QRectF> area)
{
    if (!root_) {
        return;
    }
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    if (area) {
        painter.setClipRect(*area, Qt::IntersectClip);
    }
    session_.setCullsPaint(animator_.isIdle());
    root_->paint(painter);
    animator_.paintRemovals(painter);
    painter.restore();
}

void ViewHost::paint(QPainter& painter, const QRegion& area)
{
    // Containers skip what lies outside a pass, so each changed area is painted in a pass of its
    // own and the views between them are not visited. Animated frames skip nothing: one pass then.
    if (!animator_.isIdle()) {
        painter.save();
        painter.setClipRegion(area, Qt::IntersectClip);
        paint(painter, QRectF(area.boundingRect()));
        painter.restore();
        return;
    }
    for (const QRect& pass : repaintRects(area)) {
        paint(painter, QRectF(pass));
    }
}

QRegion ViewHost::takeDirtyRegion()
{
    const QRegion damage = session_.takeDamage();
    if (std::exchange(repaintAll_, false) && root_) {
        const QSizeF size = laidOutSize_.height() > 0 ? laidOutSize_ : root_->paintBounds().size();
        return QRegion((QRectF(QPointF(0, 0), size) | root_->paintBounds()).toAlignedRect());
    }
    return damage;
}

QRectF ViewHost::takeDirtyArea()
{
    return takeDirtyRegion().boundingRect();
}

const Element* ViewHost::element(const QString& identity)
{
    if (!root_ || identity.isEmpty()) {
        return nullptr;
    }
    if (index_.isEmpty()) {
        root_->visit([this](const Element& e) { index_.insert(e.identity(), &e); });
    }
    return index_.value(identity);
}

Rendering render(View view, const RenderOptions& options)
{
    auto host = std::make_unique<ViewHost>([view = std::move(view)] { return view; });
    QImage image = host->render(options);
    return Rendering {std::move(image), std::move(host)};
}

} // namespace viewkit
