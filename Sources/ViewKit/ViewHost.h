#pragma once

#include "ViewKit/Animator.h"
#include "ViewKit/BuildSession.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/Observation.h"
#include "ViewKit/View.h"

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

namespace viewkit {

struct RenderOptions {
    QSizeF size;                        // a height of 0 or less: the view's natural height
    double devicePixelRatio = 1;
    std::optional<ColorScheme> colorScheme = std::nullopt;  // forces the scheme of the whole tree
};

// Keeps a root view alive: evaluates its body (recording what it reads), keeps view-local
// state between evaluations, lays it out and paints it. When an observed value changes,
// one update is scheduled for the next turn of the event loop, however many values change.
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
    // Paints the laid-out tree, smoothed, and the views still leaving through their transitions.
    void paint(QPainter& painter) const;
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

    // Animations and timelines run on the frame clock (the display's unless replaced). The
    // clock asks for no frame while nothing moves; each frame calls `advance`.
    void setFrameClock(std::shared_ptr<FrameClock> clock);
    // Shows the tree as it is at `time`: animated values move, and timelines that are due
    // are built again. Emits `updated` when anything changed.
    void advance(double time);
    bool isAnimating() const { return !animator_.isIdle(); }

signals:
    // The tree was rebuilt after an observed change, or a frame moved it; hosts repaint.
    void updated();

private:
    void rebuild();
    void invalidate();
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
    // The laid-out tree a rebuild replaced, until the new one is laid out and compared with it.
    std::shared_ptr<Element> retired_;
    Animator animator_;
    std::shared_ptr<FrameClock> clock_;
    // The animation of the transaction that made the pending change.
    std::optional<Animation> pendingAnimation_;
    // What the last build and the last layout read (geometry readers build during layout).
    Observation buildObservation_;
    Observation layoutObservation_;
    Observation motionObservation_;
    QSizeF laidOutSize_{-1, -1};
    std::map<QString, std::shared_ptr<const void>> reportedPreferences_;
    bool dirty_ = true;
    bool rebuilt_ = false;
    bool scheduled_ = false;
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

}  // namespace viewkit
