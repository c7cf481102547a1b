#include "ViewKit/BuildSession.h"

#include "ViewKit/Element.h"
#include "ViewKit/View.h"

namespace viewkit {

namespace {
thread_local BuildSession* active = nullptr;
}

BuildSession* currentBuildSession()
{
    return active;
}

std::unique_ptr<Element> BuildSession::build(const View& root, const Environment& env)
{
    auto element = std::make_unique<Element>(root.node(), env, QStringLiteral("root"), *this);
    element->node().build(*element);
    element->noteHolds();
    return element;
}

namespace {

// Whether `key` is the identity `prefix` or one of the views inside it (a child path or a body).
bool isUnder(const QString& key, const QString& prefix)
{
    if (!key.startsWith(prefix)) {
        return false;
    }
    return key.size() == prefix.size() || key[prefix.size()] == QLatin1Char('/')
        || key[prefix.size()] == QLatin1Char('<');
}

} // namespace

void BuildSession::damage(const QRectF& area)
{
    // Antialiased edges reach a little past the bounds; whole pixels, so that a partial repaint
    // covers the same pixels as a full one.
    if (!area.isEmpty()) {
        damage_ += area.adjusted(-2, -2, 2, 2).toAlignedRect();
    }
}

void BuildSession::rebuilding(const QString& identity)
{
    rebuilt_.push_back(identity);
    for (auto it = states_.lower_bound(identity); it != states_.end() && it->first.startsWith(identity); ++it) {
        if (isUnder(it->first, identity)) {
            for (auto& [site, slot] : it->second) {
                slot.used = false;
            }
        }
    }
}

void BuildSession::keeping(const QString& identity)
{
    for (auto it = states_.lower_bound(identity); it != states_.end() && it->first.startsWith(identity); ++it) {
        if (isUnder(it->first, identity)) {
            for (auto& [site, slot] : it->second) {
                slot.used = true;
            }
        }
    }
}

void BuildSession::requestRebuild(Element& element, double at)
{
    requestAt(element, at, false);
}

void BuildSession::requestRedraw(Element& element, double at)
{
    requestAt(element, at, true);
}

void BuildSession::requestAt(Element& element, double at, bool redraw)
{
    std::weak_ptr<Element*> handle = element.handle();
    for (Timed& timed : timed_) {
        if (timed.redraw == redraw && !timed.element.owner_before(handle) && !handle.owner_before(timed.element)) {
            timed.at = std::min(timed.at, at); // one request per element: the earliest
            return;
        }
    }
    timed_.push_back({at, std::move(handle), redraw});
}

std::optional<double> BuildSession::redrawTime() const
{
    std::optional<double> earliest;
    for (const Timed& timed : timed_) {
        if (!timed.element.expired() && (!earliest || timed.at < *earliest)) {
            earliest = timed.at;
        }
    }
    return earliest;
}

bool BuildSession::takeDueRebuilds(double time)
{
    std::vector<std::weak_ptr<Element*>> due = takeDue(time, false);
    std::move(due.begin(), due.end(), std::back_inserter(changed_));
    return !due.empty();
}

std::vector<std::weak_ptr<Element*>> BuildSession::takeDueRedraws(double time)
{
    return takeDue(time, true);
}

std::vector<std::weak_ptr<Element*>> BuildSession::takeDue(double time, bool redraw)
{
    std::vector<std::weak_ptr<Element*>> due;
    std::erase_if(timed_, [&](Timed& timed) {
        if (timed.element.expired()) {
            return true;
        }
        if (timed.redraw != redraw || timed.at > time + 1e-9) {
            return false;
        }
        due.push_back(std::move(timed.element));
        return true;
    });
    return due;
}

void BuildSession::dropUnusedState()
{
    for (const QString& prefix : std::exchange(rebuilt_, {})) {
        for (auto it = states_.lower_bound(prefix); it != states_.end() && it->first.startsWith(prefix);) {
            if (isUnder(it->first, prefix)) {
                std::erase_if(it->second, [](const auto& entry) { return !entry.second.used; });
            }
            it = it->second.empty() ? states_.erase(it) : std::next(it);
        }
    }
}

void BuildSession::bodyChanged(std::weak_ptr<Element*> body)
{
    const bool first = !hasChangedBodies();
    changed_.push_back(std::move(body));
    if (first && changeHandler_) {
        changeHandler_();
    }
}

void BuildSession::placementChanged(std::weak_ptr<Element*> element)
{
    const bool first = !hasChangedBodies();
    moved_.push_back(std::move(element));
    if (first && changeHandler_) {
        changeHandler_();
    }
}

std::vector<std::weak_ptr<Element*>> BuildSession::takeChangedBodies()
{
    std::vector<std::pair<int, std::weak_ptr<Element*>>> live;
    for (auto& body : std::exchange(changed_, {})) {
        if (const auto handle = body.lock()) {
            int depth = 0;
            for (const Element* e = (*handle)->parent(); e; e = e->parent()) {
                ++depth;
            }
            live.emplace_back(depth, std::move(body));
        }
    }
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::weak_ptr<Element*>> bodies;
    for (auto& [depth, body] : live) {
        bodies.push_back(std::move(body));
    }
    return bodies;
}

const Environment& currentEnvironment()
{
    static const Environment defaults;
    return active && !active->scopes_.empty() ? *active->scopes_.back().environment : defaults;
}

View BuildSession::evaluateBody(const QString& identity, const Environment& env, const std::function<View()>& body)
{
    BuildSession* outer = active;
    active = this;
    scopes_.push_back({identity, &env, {}});
    View result = body();
    scopes_.pop_back();
    active = outer;
    return result;
}

std::shared_ptr<void> BuildSession::stateCell(
    std::type_index type, const std::source_location& site, const std::function<std::shared_ptr<void>()>& make)
{
    Scope& scope = scopes_.back();
    Site key {site.file_name(), site.line(), site.column(), 0};
    for (const Site& declared : scope.declared) {
        if (declared.file == key.file && declared.line == key.line && declared.column == key.column) {
            key.occurrence = std::max(key.occurrence, declared.occurrence + 1);
        }
    }
    scope.declared.push_back(key);
    auto& cells = states_[scope.identity];
    auto it = cells.find(key);
    // One site declares one type; only two views sharing an identity would meet here.
    Q_ASSERT_X(it == cells.end() || it->second.type == type, "state",
        qPrintable(QStringLiteral("two views share the identity %1").arg(scope.identity)));
    if (it == cells.end() || it->second.type != type) {
        it = cells.insert_or_assign(key, Slot {type, make()}).first;
    }
    it->second.used = true;
    return it->second.cell;
}

std::shared_ptr<void> stateCell(
    std::type_index type, const std::source_location& site, const std::function<std::shared_ptr<void>()>& make)
{
    BuildSession* session = currentBuildSession();
    if (!session || session->scopes_.empty()) {
        Q_ASSERT_X(false, "state",
            qPrintable(QStringLiteral("state declared outside a view's body at %1:%2")
                           .arg(QString::fromUtf8(site.file_name()))
                           .arg(site.line())));
        return make();
    }
    return session->stateCell(type, site, make);
}

} // namespace viewkit
