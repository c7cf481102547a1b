#pragma once

#include <QString>
#include <map>
#include <vector>

QT_FORWARD_DECLARE_CLASS(QAccessibleInterface)

namespace viewkit {

class Element;
class HostingView;

// The accessibility interfaces of a hosting view's elements, made when a screen reader
// first asks and kept by the element's identity until the element goes (or the view does).
class AccessibleElements {
public:
    explicit AccessibleElements(HostingView& view)
        : view_(view)
    {
    }
    ~AccessibleElements();
    AccessibleElements(const AccessibleElements&) = delete;
    AccessibleElements& operator=(const AccessibleElements&) = delete;

    // The interface of an exposed element: the native widget's own for a hosted field.
    QAccessibleInterface* interfaceFor(const Element& unit);
    // The interface of `units[index]`, or null past the end.
    QAccessibleInterface* interfaceAt(const std::vector<const Element*>& units, int index);
    // The interfaces of `units`, in order.
    std::vector<QAccessibleInterface*> interfacesFor(const std::vector<const Element*>& units);
    // Drops the interfaces of elements that are gone; called after each layout.
    void prune();
    // Tells assistive technologies that the keyboard moved to `unit`.
    void focusMoved(const Element& unit);

    // Navigation shared by the view's interface and its elements' over a list of children.
    static int indexIn(const std::vector<QAccessibleInterface*>& children, const QAccessibleInterface* child);
    static QAccessibleInterface* at(const std::vector<QAccessibleInterface*>& children, int x, int y);

private:
    HostingView& view_;
    std::map<QString, unsigned> ids_;
};

} // namespace viewkit
