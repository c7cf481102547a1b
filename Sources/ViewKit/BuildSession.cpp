#include "ViewKit/BuildSession.h"

#include "ViewKit/Element.h"
#include "ViewKit/View.h"

namespace viewkit {

namespace {
thread_local BuildSession* active = nullptr;
}

BuildSession* currentBuildSession() { return active; }

std::unique_ptr<Element> BuildSession::build(const View& root, const Environment& env) {
    redraw_.reset();
    auto element = std::make_unique<Element>(root.node(), env, QStringLiteral("root"), *this);
    element->node().build(*element);
    return element;
}

void BuildSession::dropUnusedState() {
    std::erase_if(states_, [this](const auto& entry) { return !used_.contains(entry.first); });
    // The next pass counts afresh (the root body, evaluated before `build`, included).
    used_.clear();
}

const Environment& currentEnvironment() {
    static const Environment defaults;
    return active && !active->scopes_.empty() ? *active->scopes_.back().environment : defaults;
}

View BuildSession::evaluateBody(const QString& identity, const Environment& env, const std::function<View()>& body) {
    BuildSession* outer = active;
    active = this;
    scopes_.push_back({identity, &env, 0});
    View result = body();
    scopes_.pop_back();
    active = outer;
    return result;
}

std::shared_ptr<void> BuildSession::stateCell(std::type_index type, const std::function<std::shared_ptr<void>()>& make) {
    if (scopes_.empty()) {
        return make();
    }
    Scope& scope = scopes_.back();
    const QString key = scope.identity + QLatin1Char('#') + QString::number(scope.next++);
    used_.insert(key);
    auto it = states_.find(key);
    if (it == states_.end() || it->second.type != type) {
        it = states_.insert_or_assign(key, Slot{type, make()}).first;
    }
    return it->second.cell;
}

}  // namespace viewkit
