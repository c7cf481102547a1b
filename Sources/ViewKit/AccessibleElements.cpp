#include "ViewKit/AccessibleElements.h"

#include "ViewKit/AccessibleElement.h"
#include "ViewKit/HostingView.h"

#include <QAccessible>
#include <QSet>
#include <algorithm>

namespace viewkit {

AccessibleElements::~AccessibleElements()
{
    for (const auto& [identity, id] : ids_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface* AccessibleElements::interfaceFor(const Element& unit)
{
    if (QWidget* widget = view_.hostedWidget(unit)) {
        return QAccessible::queryAccessibleInterface(widget);
    }
    if (const auto it = ids_.find(unit.identity()); it != ids_.end()) {
        return QAccessible::accessibleInterface(it->second);
    }
    auto* made = new AccessibleElement(view_, unit.identity());
    ids_[unit.identity()] = QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface* AccessibleElements::interfaceAt(const std::vector<const Element*>& units, int index)
{
    return index >= 0 && index < int(units.size()) ? interfaceFor(*units[std::size_t(index)]) : nullptr;
}

std::vector<QAccessibleInterface*> AccessibleElements::interfacesFor(const std::vector<const Element*>& units)
{
    std::vector<QAccessibleInterface*> interfaces;
    interfaces.reserve(units.size());
    for (const Element* unit : units) {
        interfaces.push_back(interfaceFor(*unit));
    }
    return interfaces;
}

int AccessibleElements::indexIn(const std::vector<QAccessibleInterface*>& children, const QAccessibleInterface* child)
{
    const auto it = std::find(children.begin(), children.end(), child);
    return it == children.end() ? -1 : int(it - children.begin());
}

QAccessibleInterface* AccessibleElements::at(const std::vector<QAccessibleInterface*>& children, int x, int y)
{
    // Front to back: later siblings are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it && (*it)->rect().contains(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

void AccessibleElements::prune()
{
    if (ids_.empty()) {
        return; // nobody has asked
    }
    QSet<QString> present;
    view_.root().visit([&](const Element& e) { present.insert(e.identity()); });
    for (auto it = ids_.begin(); it != ids_.end();) {
        if (present.contains(it->first)) {
            ++it;
        } else {
            QAccessible::deleteAccessibleInterface(it->second);
            it = ids_.erase(it);
        }
    }
}

void AccessibleElements::focusMoved(const Element& unit)
{
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent event(interfaceFor(unit), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace viewkit
