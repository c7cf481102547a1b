#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace viewkit {

class Element;
struct AccessibilityAdjustment;
class HostingView;

// One exposed element of a hosting view (see AccessibilityTree), found again by its identity
// on every question, so that it always reads the current tree.
class AccessibleElement final : public QAccessibleInterface,
                                public QAccessibleActionInterface,
                                public QAccessibleValueInterface {
public:
    AccessibleElement(HostingView& view, QString identity);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // An adjustable element's value (see AccessibilityAdjustment).
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const Element* element() const;
    // The value of an adjustable element, else null; null too when `toChange` and it is disabled.
    const AccessibilityAdjustment* adjustment(bool toChange) const;

    QPointer<HostingView> view_;
    QString identity_;
};

} // namespace viewkit
