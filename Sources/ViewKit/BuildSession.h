#pragma once

#include "ViewKit/Environment.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>

namespace viewkit {

class Element;
class View;

// Builds element trees for one host and keeps view-local state between builds, keyed by
// the identity of the view that declared it (its path in the tree and any explicit id)
// and the order of declaration in its body. State of views that are no longer built is
// dropped once the tree has been laid out (content built during layout counts), so a view
// that comes back (or gets a new id) starts over.
class BuildSession {
public:
    std::unique_ptr<Element> build(const View& root, const Environment& env);
    // Drops the state of every view not evaluated since the last drop.
    void dropUnusedState();

    // Evaluates `body` as the body of the component at `identity`, in `env`.
    View evaluateBody(const QString& identity, const Environment& env, const std::function<View()>& body);

    // The state cell for the next `state<T>()` declaration of the body being evaluated;
    // null outside a body.
    std::shared_ptr<void> stateCell(std::type_index type, const std::function<std::shared_ptr<void>()>& make);

    // The frame time the build is for (seconds on the host's frame clock, and its date);
    // time-driven views read it and ask to be built again at a later time.
    void setFrameTime(double time, QDateTime date) {
        time_ = time;
        date_ = std::move(date);
    }
    double frameTime() const { return time_; }
    const QDateTime& frameDate() const { return date_; }
    void requestRebuild(double at) { redraw_ = redraw_ ? std::min(*redraw_, at) : at; }
    // The earliest time a view of the last build asked to be built again at.
    std::optional<double> redrawTime() const { return redraw_; }

private:
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> cell;
    };
    struct Scope {
        QString identity;
        const Environment* environment;
        int next = 0;
    };
    friend const Environment& currentEnvironment();
    std::map<QString, Slot> states_;
    std::set<QString> used_;
    std::vector<Scope> scopes_;
    double time_ = 0;
    QDateTime date_ = QDateTime::currentDateTime();
    std::optional<double> redraw_;
};

BuildSession* currentBuildSession();

// The environment of the body being evaluated (the defaults outside a body).
const Environment& currentEnvironment();
template <EnvironmentKey K>
typename K::Value environmentValue() {
    return currentEnvironment().value<K>();
}

}  // namespace viewkit
