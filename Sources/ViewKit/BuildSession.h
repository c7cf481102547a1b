#pragma once

#include "ViewKit/BodyContext.h"

#include <QDateTime>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <functional>
#include <typeindex>
#include <vector>

namespace viewkit {

class Element;
class View;

// Builds element trees for one host and keeps view-local state between builds, keyed by
// the identity of the view that declared it (its path in the tree and any explicit id)
// and the place of the declaration in the source. After a pass that re-evaluated some
// bodies, state those bodies (and the views inside them) no longer declare is dropped once
// the tree has been laid out (content built during layout counts), so a view that comes
// back (or gets a new id) starts over.
class BuildSession {
public:
    std::unique_ptr<Element> build(const View& root, const Environment& env);
    // Marks the views at and under `identity` as rebuilt in this pass: their state is kept
    // only where they declare it again.
    void rebuilding(const QString& identity);
    // Marks the views at and under `identity` as kept whole by a rebuild: their state stays.
    void keeping(const QString& identity);
    // Drops the state that the views rebuilt since the last drop no longer declare.
    void dropUnusedState();

    // Evaluates `body` as the body of the component at `identity`, in `env`.
    View evaluateBody(const QString& identity, const Environment& env, const std::function<View()>& body);

    // The state cell declared at `site` by the body being evaluated (the n-th declaration
    // there in this evaluation, for declarations in a loop).
    std::shared_ptr<void> stateCell(
        std::type_index type, const std::source_location& site, const std::function<std::shared_ptr<void>()>& make);

    // Bodies whose reads changed since they were evaluated. The session hands them to its
    // host (`setChangeHandler` is told of the first of each batch) outermost first, skipping
    // elements that have gone meanwhile.
    void bodyChanged(std::weak_ptr<Element*> body);
    void setChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }
    std::vector<std::weak_ptr<Element*>> takeChangedBodies();
    bool hasChangedBodies() const { return !changed_.empty() || !moved_.empty(); }
    // Elements whose placement read a value that changed (they are placed again, not rebuilt).
    void placementChanged(std::weak_ptr<Element*> element);
    std::vector<std::weak_ptr<Element*>> takeMovedElements() { return std::exchange(moved_, {}); }
    // A node that placed its children on estimates asks for one more layout pass.
    void requestRelayout() { relayoutRequested_ = true; }
    bool takeRelayoutRequest() { return std::exchange(relayoutRequested_, false); }

    // The host's layout passes, counted; and the area of the last tree whose drawing changed
    // (elements that moved, or were built again) since the host last took it: each change's own
    // rectangle, so that two changes far apart repaint two small areas rather than all between.
    int layoutPass() const { return layoutPass_; }
    void nextLayoutPass() { ++layoutPass_; }
    void damage(const QRectF& area);
    QRegion takeDamage() { return std::exchange(damage_, QRegion()); }
    // Whether containers skip children outside the painter's clip: not while frames animate,
    // since bounds are those of the layout.
    bool cullsPaint() const { return cullsPaint_; }
    void setCullsPaint(bool cull) { cullsPaint_ = cull; }

    // The frame time the build is for (seconds on the host's frame clock, and its date);
    // time-driven views read it and ask to be built again at a later time.
    void setFrameTime(double time, QDateTime date)
    {
        time_ = time;
        date_ = std::move(date);
    }
    double frameTime() const { return time_; }
    const QDateTime& frameDate() const { return date_; }
    // Asks for `element` to be built again at `at` (a timeline's next tick): that element alone,
    // as if its body had read a value that changed.
    void requestRebuild(Element& element, double at);
    // Asks for `element` to be drawn again at `at` as it is built and laid out (a canvas that
    // draws the time): its node's `redraw` is called then, and nothing is built.
    void requestRedraw(Element& element, double at);
    // The earliest time an element of the tree asked to be built or drawn again at.
    std::optional<double> redrawTime() const;
    // Hands the elements due at `time` over as changed bodies; false when none was due.
    bool takeDueRebuilds(double time);
    // The elements due to be drawn again at `time`.
    std::vector<std::weak_ptr<Element*>> takeDueRedraws(double time);

private:
    struct Site {
        const char* file;
        std::uint_least32_t line, column;
        int occurrence;
        auto operator<=>(const Site&) const = default;
    };
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> cell;
        bool used = true;
    };
    struct Scope {
        QString identity;
        const Environment* environment;
        std::vector<Site> declared;
    };
    friend const Environment& currentEnvironment();
    friend std::shared_ptr<void> stateCell(
        std::type_index, const std::source_location&, const std::function<std::shared_ptr<void>()>&);
    // By view identity, then declaration site: a view's cells sit together, and the cells of
    // the views under it follow (their identities extend it).
    std::map<QString, std::map<Site, Slot>> states_;
    std::vector<QString> rebuilt_;
    std::vector<Scope> scopes_;
    std::vector<std::weak_ptr<Element*>> changed_;
    std::vector<std::weak_ptr<Element*>> moved_;
    bool relayoutRequested_ = false;
    std::function<void()> changeHandler_;
    QRegion damage_;
    int layoutPass_ = 0;
    bool cullsPaint_ = false;
    double time_ = 0;
    QDateTime date_ = QDateTime::currentDateTime();
    struct Timed {
        double at;
        std::weak_ptr<Element*> element;
        bool redraw; // drawn again as it is, rather than built again
    };
    void requestAt(Element& element, double at, bool redraw);
    std::vector<std::weak_ptr<Element*>> takeDue(double time, bool redraw);
    std::vector<Timed> timed_;
};

BuildSession* currentBuildSession();

} // namespace viewkit
