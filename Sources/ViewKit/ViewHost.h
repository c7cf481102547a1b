#pragma once

#include "Observation/Observation.h"
#include "ViewKit/Animator.h"
#include "ViewKit/BuildSession.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/View.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <functional>
#include <memory>

namespace viewkit {

struct RenderOptions {
    QSizeF size; // a height of 0 or less: the view's natural height
    double devicePixelRatio = 1;
    std::optional<ColorScheme> colorScheme = std::nullopt; // forces the scheme of the whole tree
};

// Keeps a root view alive: evaluates its body (recording what it reads), keeps view-local
// state between evaluations, lays it out and paints it. When an observed value changes,
// one update is scheduled for the next turn of the event loop, however many values change;
// it evaluates again only the bodies that read a changed value (the root's, or a
// component's), measures again only what contains them, and reports the area to repaint.
class ViewHost : public QObject {
    Q_OBJECT
public:
    explicit ViewHost(std::function<View()> root, QObject* parent = nullptr);
    ~ViewHost() override;

    void setEnvironment(Environment env);
    // Builds (if needed) and lays out the tree for `size`; a height of 0 or less lays it
    // out at its natural height for the width.
    const Element& layout(QSizeF size);
    QImage render(const RenderOptions& options);
    // Paints the laid-out tree, smoothed, and the views still leaving through their transitions;
    // with an `area`, only what lies in it (the rest of the painter's device is left as it was).
    void paint(QPainter& painter, std::optional<QRectF> area = std::nullopt);
    // Paints what lies in `area`, as a hosting widget repaints what changed.
    void paint(QPainter& painter, const QRegion& area);
    // The area whose drawing changed since it was last taken (empty: nothing to repaint), as the
    // rectangles of the changes; and its bounds.
    QRegion takeDirtyRegion();
    QRectF takeDirtyArea();
    // The element of the last layout with this identity (null when there is none).
    const Element* element(const QString& identity);
    // The size the root chooses when nothing is proposed (windows sized to their content).
    QSizeF fittingSize();
    // The tree of the last layout (null before the first).
    const Element* root() const { return root_.get(); }
    // How many times the root body has been evaluated.
    int evaluations() const { return evaluations_; }
    // How many times a tree has been laid out (frames that only move animated values are not counted).
    int layouts() const { return layouts_; }

    // Rebuilds now if anything the tree read has changed.
    void updateNow();
    // The view moved by `delta` on the screen as its window grew or shrank around it: what it
    // shows stays where it is on the screen, and the next layout moves it on from there (with
    // the animations that govern the change, like any other move).
    void keepShownInPlace(QPointF delta);

    // Animations and timelines run on the frame clock (the display's unless replaced). The
    // clock asks for no frame while nothing moves; each frame calls `advance`.
    void setFrameClock(std::shared_ptr<FrameClock> clock);
    const FrameClock& frameClock() const { return *clock_; }
    // The shortest time between two animation frames: the display's 1/60 s unless a host that
    // needs fewer (a small creature's eyes) asks for longer.
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    // Shows the tree as it is at `time`: animated values move, and timelines that are due
    // are built again. Emits `updated` when anything changed.
    void advance(double time);
    bool isAnimating() const { return !animator_.isIdle(); }
    // Whether a frame is being shown (its `updated` is on its way).
    bool inFrame() const { return inFrame_; }

signals:
    // The tree was rebuilt after an observed change, or a frame moved it; hosts repaint.
    void updated();

private:
    void rebuild();
    // Evaluates again the bodies whose reads changed; false when there were none.
    bool rebuildChangedBodies();
    // Schedules an update; `whole` when the root body read the changed value.
    void invalidate(bool whole);
    // Runs the preference handlers whose subtree's combined value changed.
    void dispatchPreferences();
    // Asks the clock for the next frame the tree needs, if any.
    void scheduleFrame();
    // Takes the desktop's reduce-motion setting into the environment now and on every change.
    void followDesktopMotion();

    std::function<View()> rootView_;
    Environment environment_;
    BuildSession session_;
    std::shared_ptr<Element> root_;
    // What rebuilds replaced (the whole tree, or the content of bodies built again), until the
    // new content is laid out and compared with it; and the bodies built again.
    std::vector<std::shared_ptr<Element>> retired_;
    std::vector<std::weak_ptr<Element*>> rebuiltBodies_;
    // Elements by identity, for input routing; filled when first asked after a layout.
    QHash<QString, const Element*> index_;
    Animator animator_;
    std::shared_ptr<FrameClock> clock_;
    double frameInterval_ = 1.0 / 60;
    // The animation of the transaction that made the pending change.
    std::optional<Animation> pendingAnimation_;
    // What the last build and the last layout read (geometry readers build during layout).
    Observation buildObservation_;
    Observation layoutObservation_;
    Observation motionObservation_;
    QSizeF laidOutSize_ {-1, -1};
    std::map<QString, std::shared_ptr<const void>> reportedPreferences_;
    bool dirty_ = true;
    bool rebuilt_ = false;
    bool relayout_ = false;
    bool repaintAll_ = true;
    bool scheduled_ = false;
    bool inFrame_ = false;
    int evaluations_ = 0;
    int layouts_ = 0;
};

// Lays out and paints a view once; the returned host holds the laid-out tree for queries.
struct Rendering {
    QImage image;
    std::unique_ptr<ViewHost> host;
    const Element& root() const { return *host->root(); }
};
Rendering render(View view, const RenderOptions& options);

} // namespace viewkit
