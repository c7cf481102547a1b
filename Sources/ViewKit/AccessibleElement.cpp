#include "ViewKit/AccessibleElement.h"

#include "ViewKit/AccessibilityTree.h"
#include "ViewKit/AccessibleElements.h"
#include "ViewKit/HostingView.h"

namespace viewkit {

AccessibleElement::AccessibleElement(HostingView& view, QString identity)
    : view_(&view)
    , identity_(std::move(identity))
{
}

const Element* AccessibleElement::element() const
{
    return view_ ? view_->element(identity_) : nullptr;
}

bool AccessibleElement::isValid() const
{
    return element() != nullptr;
}

QWindow* AccessibleElement::window() const
{
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleElement::parent() const
{
    const Element* e = element();
    if (!e) {
        return nullptr;
    }
    // The nearest group around it, else the view. A group is exposed at the top of its
    // chain of wrappers.
    for (const Element* p = e->parent(); p; p = p->parent()) {
        if (AccessibilityTree::isUnit(*p)) {
            while (p->parent() && p->parent()->children().size() == 1) {
                p = p->parent();
            }
            return view_->accessibleElements().interfaceFor(*p);
        }
    }
    return QAccessible::queryAccessibleInterface(view_.data());
}

QAccessibleInterface* AccessibleElement::child(int index) const
{
    const Element* e = element();
    if (!e) {
        return nullptr;
    }
    return view_->accessibleElements().interfaceAt(AccessibilityTree::children(*e), index);
}

int AccessibleElement::childCount() const
{
    const Element* e = element();
    return e ? int(AccessibilityTree::children(*e).size()) : 0;
}

int AccessibleElement::indexOfChild(const QAccessibleInterface* child) const
{
    const Element* e = element();
    return e
        ? AccessibleElements::indexIn(view_->accessibleElements().interfacesFor(AccessibilityTree::children(*e)), child)
        : -1;
}

QAccessibleInterface* AccessibleElement::childAt(int x, int y) const
{
    const Element* e = element();
    return e ? AccessibleElements::at(view_->accessibleElements().interfacesFor(AccessibilityTree::children(*e)), x, y)
             : nullptr;
}

QString AccessibleElement::text(QAccessible::Text t) const
{
    const Element* e = element();
    if (!e) {
        return {};
    }
    const AccessibilityTree::Summary s = AccessibilityTree::summary(*e);
    switch (t) {
    case QAccessible::Name: return s.name;
    case QAccessible::Value: return s.value;
    case QAccessible::Description:
    case QAccessible::Help: return s.help;
    default: return {};
    }
}

QRect AccessibleElement::rect() const
{
    const Element* e = element();
    if (!e) {
        return {};
    }
    const QRect frame = AccessibilityTree::summary(*e).framed->frame().toAlignedRect();
    return QRect(view_->mapToGlobal(frame.topLeft()), frame.size());
}

QAccessible::Role AccessibleElement::role() const
{
    const Element* e = element();
    if (!e) {
        return QAccessible::NoRole;
    }
    const AccessibilityTree::Summary s = AccessibilityTree::summary(*e);
    switch (s.role) {
    case AccessibilityRole::button: return QAccessible::Button;
    case AccessibilityRole::toggle: return QAccessible::CheckBox;
    case AccessibilityRole::tab: return QAccessible::RadioButton;
    case AccessibilityRole::menuButton: return QAccessible::ButtonMenu;
    case AccessibilityRole::none: break;
    }
    if (s.adjustable) {
        return QAccessible::Slider;
    }
    switch (s.kind) {
    case AccessibilityTree::Kind::text: return QAccessible::StaticText;
    case AccessibilityTree::Kind::image: return QAccessible::Graphic;
    case AccessibilityTree::Kind::control: return QAccessible::Button; // tappable without a control's role of its own
    case AccessibilityTree::Kind::hosted:
    case AccessibilityTree::Kind::group: break;
    }
    return QAccessible::Grouping;
}

QAccessible::State AccessibleElement::state() const
{
    QAccessible::State state;
    const Element* e = element();
    if (!e) {
        state.invalid = true;
        return state;
    }
    const AccessibilityTree::Summary s = AccessibilityTree::summary(*e);
    state.disabled = !s.enabled;
    const QRectF frame = s.framed->frame();
    state.invisible = frame.isEmpty();
    state.offscreen = !QRectF(view_->rect()).intersects(frame);
    state.focusable = s.enabled && s.focusStop;
    state.focused = state.focusable && view_->hasFocus() && view_->keyboardFocus() == s.focusStop;
    if (s.role == AccessibilityRole::toggle) {
        state.checkable = true;
        state.checked = s.value == QLatin1String("on");
    }
    if (s.role == AccessibilityRole::tab) {
        state.checkable = true;
        state.checked = s.selected;
    }
    state.selected = s.selected;
    state.hasPopup = s.role == AccessibilityRole::menuButton;
    return state;
}

void* AccessibleElement::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    if (type == QAccessible::ValueInterface) {
        const Element* e = element();
        return e && AccessibilityTree::summary(*e).adjustable ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    }
    return nullptr;
}

const AccessibilityAdjustment* AccessibleElement::adjustment(bool toChange) const
{
    const Element* e = element();
    if (!e) {
        return nullptr;
    }
    const AccessibilityTree::Summary s = AccessibilityTree::summary(*e);
    return s.adjustable && (s.enabled || !toChange) ? &*s.adjustable->info->interaction.adjustable : nullptr;
}

QStringList AccessibleElement::actionNames() const
{
    const Element* e = element();
    if (!e) {
        return {};
    }
    const AccessibilityTree::Summary s = AccessibilityTree::summary(*e);
    if (!s.enabled) {
        return {};
    }
    if (s.adjustable) {
        return {increaseAction(), decreaseAction()};
    }
    if (!s.action) {
        return {};
    }
    if (s.role == AccessibilityRole::toggle) {
        return {toggleAction()};
    }
    if (s.role == AccessibilityRole::menuButton) {
        return {showMenuAction()};
    }
    return {pressAction()};
}

void AccessibleElement::doAction(const QString& actionName)
{
    const Element* e = element();
    if (!e || !actionNames().contains(actionName)) {
        return;
    }
    if (const AccessibilityAdjustment* adjustable = adjustment(true)) {
        actionName == increaseAction() ? adjustable->increment() : adjustable->decrement();
        return;
    }
    view_->activate(*e);
}

QVariant AccessibleElement::currentValue() const
{
    const AccessibilityAdjustment* adjustable = adjustment(false);
    return adjustable ? QVariant(adjustable->value) : QVariant();
}

void AccessibleElement::setCurrentValue(const QVariant& value)
{
    bool number = false;
    const double target = value.toDouble(&number);
    if (const AccessibilityAdjustment* adjustable = adjustment(true); adjustable && number) {
        adjustable->moveTo(target);
    }
}

QVariant AccessibleElement::maximumValue() const
{
    const AccessibilityAdjustment* adjustable = adjustment(false);
    return adjustable ? QVariant(adjustable->maximum) : QVariant();
}

QVariant AccessibleElement::minimumValue() const
{
    const AccessibilityAdjustment* adjustable = adjustment(false);
    return adjustable ? QVariant(adjustable->minimum) : QVariant();
}

QVariant AccessibleElement::minimumStepSize() const
{
    const AccessibilityAdjustment* adjustable = adjustment(false);
    return adjustable ? QVariant(adjustable->step) : QVariant();
}

} // namespace viewkit
