#pragma once

#include "ViewKit/Animation.h"

#include <QRectF>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QPainter;

namespace viewkit {

class Element;

// A host's animations: after each layout it compares the new tree with the one it
// replaces, matching elements by identity, and moves every changed frame and animatable
// value from what was shown to its new value with the animation that governs the change
// (the changed implicit animation nearest above it, else the change's transaction).
// Views that leave with a transition stay drawn until it ends.
class Animator {
public:
    // `previous` holds what an update replaced: the whole tree, or the old content of bodies
    // built again; `updated` is false when the same tree was only laid out again (at another
    // size). Elements `next` kept are compared with the frames they had before this layout.
    void reconcile(const std::vector<std::shared_ptr<Element>>& previous, bool updated, Element& next, double now,
        const std::optional<Animation>& transaction);
    // Shows every animated value at `now`.
    void apply(double now);
    bool isIdle() const { return tracks_.empty() && removals_.empty(); }
    // Marks for repainting where everything animated is drawn now, before and after `apply`;
    // false when some of it is drawn where no bounds tell (the whole view is repainted then).
    bool damageShown() const;
    // Draws the views that are still leaving.
    void paintRemovals(QPainter& painter) const;
    // Moves everything in flight, the views still leaving too, by `delta` (the view's coordinates
    // moved under them).
    void shift(QPointF delta);

private:
    struct Values {
        QRectF frame;
        std::vector<double> data;
    };
    struct Track {
        Animation animation;
        double start;
        Values from, to;
        // The track this one interrupted, blended out over the animation's blend duration.
        std::shared_ptr<const Track> interrupted;
        Values at(double now) const;
        void translate(QPointF delta);
        // Moves the target to `model` keeping what is left of the motion on top of it, so a
        // change without animation lands at once while the running one plays out.
        void shiftTo(const Values& model);
        bool isFinished(double now) const;
    };
    struct Removal {
        std::shared_ptr<Element> tree; // keeps the removed element alive
        Element* element;
        Track track;
    };
    void retarget(const QString& id, const Values& shown, const Values& model,
        const std::optional<Animation>& animation, double now);
    void replaceContent(const QString& id, const Element& old, const std::shared_ptr<Element>& previous,
        const Values& model, const std::optional<Animation>& animation, double now);
    // Whether `id` is in the current tree: walked, or inside a subtree the last walk skipped.
    bool isPresent(const QString& id) const;
    bool isInSkippedSubtree(const QString& id) const;
    // Whether anything under `id` animates or leaves.
    bool animatesInside(const QString& id) const;
    void startRemovals(const std::shared_ptr<Element>& previous,
        const std::map<QString, std::optional<Animation>>& implicit, double now,
        const std::optional<Animation>& transaction);

    std::map<QString, Track> tracks_;
    std::map<QString, Element*> elements_; // the animated elements of the current tree
    std::map<QString, Removal> removals_;
    // Content replaced in place, drawn by its successor while its content transition runs.
    std::map<QString, std::pair<std::shared_ptr<Element>, const Element*>> replaced_;
    QSet<QString> present_; // identities walked in the current tree
    QSet<QString> skipped_; // roots of the subtrees the walk skipped
};

} // namespace viewkit
